#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/LineBreaks.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

namespace app {
namespace {

// The characters of `utf8`, each with whether a line may break after it.
std::vector<std::pair<std::string, bool>> Characters(const std::string& utf8) {
    const std::vector<char> breaks = LineBreakOpportunities(utf8);
    std::vector<std::pair<std::string, bool>> out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = DecodeUtf8(utf8, i).length;
        out.emplace_back(utf8.substr(i, n), breaks[i + n - 1] != kNoBreak);
        i += n;
    }
    return out;
}

bool IsCloser(const std::string& ch) {
    static const std::vector<std::string> closers = {"，", "。", "！", "？", "、", "：", "；"};
    return std::find(closers.begin(), closers.end(), ch) != closers.end();
}

// Lines of the scene cards as shipped.
const char* const kShippedLines[] = {
    "比克斯要坐公交车去看奶奶。", "把家放在公交车站旁边，", "再种上十一棵树吧！",
    "森林里藏着一把钥匙。",       "再把钥匙藏在树旁边吧！", "再盖七座房子，铺六段路。",
    "小动物们来农场玩啦！",       "海边真热闹！",           "让小螃蟹和小乌龟在沙滩上散步，",
};

TEST(LineBreaks, NoLineStartsWithClosingPunctuationAndIdeographsBreakBetween) {
    for (const char* line : kShippedLines) {
        const auto chars = Characters(line);
        ASSERT_GE(chars.size(), 2u);
        for (size_t i = 0; i + 1 < chars.size(); ++i) {
            const bool beforeCloser = IsCloser(chars[i + 1].first);
            EXPECT_EQ(chars[i].second, !beforeCloser)
                << line << ": after " << chars[i].first << " (character " << i << ")";
        }
    }
}

TEST(LineBreaks, SpacesAndLatinWordsBreakOnlyBetweenWords) {
    const auto chars = Characters("Bix goes");
    for (size_t i = 0; i < chars.size(); ++i)
        EXPECT_EQ(chars[i].second, i == 3 || i == chars.size() - 1) << i;
}

class SeasideCard : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
    static SDL_Point Size(const std::string& text, float maxWidth) {
        SDL_Point size{};
        TextBlockOptions o;
        o.maxWidth = maxWidth;
        o.measureOnly = true;
        RenderTextBlock({{text, TextStyle{54, {}, true}}}, o, &size);
        return size;
    }
};

// With a synthetic bold face each rendered string is widened on its own, so a line measured as
// the sum of its pieces is wider than the line drawn whole; a line that fits exactly then lost
// its last character and comma ("步，") to a line of their own. How much the sum overstates
// depends on the font the machine has.
TEST_F(SeasideCard, ALineThatFitsWholeStaysOneLine) {
    const std::string line = "让小螃蟹和小乌龟在沙滩上散步，";
    const SDL_Point whole = Size(line, 0);
    ASSERT_GT(whole.x, 0);
    EXPECT_EQ(Size(line, static_cast<float>(whole.x)).y, whole.y);
    const SDL_Point two = Size(line, whole.x * 0.9f);
    EXPECT_GT(two.y, whole.y);
    EXPECT_LE(two.x, whole.x * 0.9f + 0.5f);
}

}  // namespace
}  // namespace app
