#include <gtest/gtest.h>

#include "session/SceneText.h"
#include "ui/TagManager.h"

namespace app {
namespace {

TEST(SceneTextTest, BackslashAndNBecomeALineBreak) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"种树\\n找钥匙", "种树\n找钥匙"},
        {"\\n\\n", "\n\n"},
        {"a\\", "a\\"},           // a lone backslash at the end stays
        {"a\\t\\nb", "a\\t\nb"},  // only backslash n is a break
        {"no break", "no break"},
    };
    for (const auto& c : cases) EXPECT_EQ(SceneDescriptionText(c.in), c.out) << c.in;
}

TEST(TagManagerTest, CanvasRootTag) {
    EXPECT_STREQ(TagManager::CanvasRoot, "CanvasRoot");
}

}  // namespace
}  // namespace app
