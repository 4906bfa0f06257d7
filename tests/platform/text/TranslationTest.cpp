// The lookup reads catalogues compiled by the real msgfmt into a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text/MessageCatalog.h"
#include "platform/text/Translation.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Gives a test its own folder under /tmp, into which Compile() puts catalogues and from which
// Translation and MessageCatalog read them. Translation is used through static calls, so the
// fixture has to undo the chosen language itself.
class TranslationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so this has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/bix-translation-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        root_ = tmpl;
    }
    void TearDown() override {
        // Comes before the folder goes, so that the next test starts with no catalogue chosen.
        Translation::Reset();
        fs::remove_all(root_);
    }
    // Compiles `po` as the catalogue of `language` in domain "game".
    void Compile(const std::string& language, const std::string& po) {
        // This is gettext's folder layout: Use("game", root_, "en") finds
        // root_/en/LC_MESSAGES/game.mo.
        const fs::path dir = root_ / language / "LC_MESSAGES";
        fs::create_directories(dir);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before msgfmt opens it.
        std::ofstream(root_ / "in.po") << po;
        const std::string command =
            "msgfmt -o '" + (dir / "game.mo").string() + "' '" + (root_ / "in.po").string() + "'";
        // A fatal assertion in a helper returns from the helper alone; the calling test carries
        // on.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    fs::path root_;
};

// The entry with the empty msgid is the header, and its charset tells msgfmt that the texts are
// UTF-8.
constexpr const char* kHeader =
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

TEST_F(TranslationTest, TranslatesWhatTheCatalogueHoldsAndShowsEveryOtherTextAsItIs) {
    Compile("en", std::string(kHeader) +
                      "msgid \"你好\"\nmsgstr \"Hello\"\n\n"
                      "msgid \"两行\\n文字\"\nmsgstr \"Two lines\\nof text\"\n\n"
                      "msgid \"未译\"\nmsgstr \"\"\n");
    EXPECT_EQ(Translation::Of("你好"), "你好");  // no catalogue chosen yet

    int redraws = 0;
    const int listener = Translation::OnChange([&] { ++redraws; });
    ASSERT_TRUE(Translation::Use("game", root_, "en"));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(Translation::Language(), "en");
    EXPECT_EQ(Translation::Of("你好"), "Hello");
    // The \\n in the C++ literal is the escape \n in the .po file, which msgfmt turns into a real
    // newline; the lookup key therefore holds a real newline too.
    EXPECT_EQ(Translation::Of("两行\n文字"), "Two lines\nof text");
    // msgfmt leaves out entries with an empty msgstr, so this text falls back to itself like an
    // unknown one.
    EXPECT_EQ(Translation::Of("未译"), "未译");
    EXPECT_EQ(Translation::Of("不在目录里"), "不在目录里");
    EXPECT_EQ(Translation::Of(""), "");  // the header is no message

    // A language without a catalogue shows the originals, and still redraws.
    EXPECT_FALSE(Translation::Use("game", root_, "fr"));
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(Translation::Of("你好"), "你好");
    Translation::RemoveListener(listener);
    Translation::Use("game", root_, "en");
    EXPECT_EQ(redraws, 2);
}

TEST_F(TranslationTest, ADamagedCatalogueIsRefusedWhole) {
    Compile("en", std::string(kHeader) + "msgid \"你好\"\nmsgstr \"Hello\"\n");
    const fs::path mo = root_ / "en" / "LC_MESSAGES" / "game.mo";
    ASSERT_TRUE(MessageCatalog::Load(mo));
    // The header is not counted: two entries in the .po file, one message.
    EXPECT_EQ(MessageCatalog::Load(mo)->Size(), 1u);
    // The last byte is the NUL after the last text, outside every length; cut into the text.
    const auto size = fs::file_size(mo);
    // The cuts leave an empty file, part of the 4-byte magic number, part of the 28-byte header,
    // and a file short of its final NUL and one byte of text.
    for (auto cut : {size_t(0), size_t(3), size_t(20), size_t(size - 2)}) {
        fs::resize_file(mo, cut);
        EXPECT_FALSE(MessageCatalog::Load(mo)) << cut;
        // Restores the full file, so that the next cut shortens a whole catalogue.
        Compile("en", std::string(kHeader) + "msgid \"你好\"\nmsgstr \"Hello\"\n");
    }
    // At 34 bytes this is longer than a catalogue header, so its length alone does not give it
    // away.
    std::ofstream(mo, std::ios::binary) << "not a catalogue at all, just words";
    EXPECT_FALSE(MessageCatalog::Load(mo));
    EXPECT_FALSE(MessageCatalog::Load(root_ / "missing.mo"));
}

TEST(DesktopLanguagesTest, ReadsTheVariablesInGettextsOrder) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::vector<std::string> expected;
    };
    // LANGUAGE wins and may list several languages, its empty parts dropped; after it the first
    // non-empty of LC_ALL, LC_MESSAGES and LANG counts. Encoding and modifier are cut off, and C
    // or POSIX yields an empty list even when a later variable names a language.
    const Case cases[] = {
        {"", "", "", "", {}},
        {"", "", "", "C.UTF-8", {}},
        {"", "", "", "zh_CN.UTF-8", {"zh_CN"}},
        {"", "", "en_GB.UTF-8@euro", "zh_CN.UTF-8", {"en_GB"}},
        {"", "POSIX", "zh_CN.UTF-8", "zh_CN.UTF-8", {}},
        {"", "de_DE.UTF-8", "zh_CN.UTF-8", "", {"de_DE"}},
        {"fr:zh_TW::en", "de_DE.UTF-8", "", "", {"fr", "zh_TW", "en"}},
        {"en", "", "", "zh_CN.UTF-8", {"en"}},
    };
    for (const Case& c : cases) {
        // The four variables are written in each round, empty ones included, so nothing from the
        // machine or the previous case shows through.
        setenv("LANGUAGE", c.language, 1);
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LC_MESSAGES", c.lcMessages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(DesktopLanguages(), c.expected)
            << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

}  // namespace
}  // namespace app
