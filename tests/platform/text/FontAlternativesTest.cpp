// The package accepts any of three Chinese fonts; the finder must do with the smallest of them
// alone. fontconfig reads its configuration once per process, and every test runs in its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text/FontFinder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(FontAlternativesTest, TheSmallestChineseFontAloneServesTheInterface) {
    const fs::path microhei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (!fs::exists(microhei))
        GTEST_SKIP() << "fonts-wqy-microhei is not installed (scripts/setup installs it)";
    const fs::path dir = fs::temp_directory_path() / ("bix-fonts-" + std::to_string(getpid()));
    fs::create_directories(dir / "cache");
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << microhei.parent_path().string()
        << "</dir>\n  <cachedir>" << (dir / "cache").string() << "</cachedir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
    FontFinder::Reset();

    const FontFile font = FontFinder::InterfaceFont();
    EXPECT_EQ(font.path, microhei.string());
    EXPECT_TRUE(FontFinder::Covers(font, "还没有保存，就要离开吗？"));
    {
        std::lock_guard lock(TextLock());
        EXPECT_NE(FontFinder::Interface(24), nullptr);
    }
    FontFinder::Reset();
    unsetenv("FONTCONFIG_FILE");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
