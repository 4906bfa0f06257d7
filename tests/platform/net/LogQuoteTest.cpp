/*
 * Checks that text quoted for a log line cannot break out of that line, and that long text is cut
 * by characters while its full size in bytes is still told.
 */
#include <gtest/gtest.h>

#include "platform/net/LogQuote.h"

namespace app {
namespace {

TEST(LogQuote, ControlCharactersAreEscapedAndTextIsKept) {
    EXPECT_EQ(QuoteForLog("100 coins"), "\"100 coins\"");
    EXPECT_EQ(QuoteForLog("a\nINFO forged\r\tb"), "\"a\\nINFO forged\\r\\tb\"");
    // The explicit length 3 keeps the leading NUL, which would otherwise end the literal at once.
    EXPECT_EQ(QuoteForLog(std::string("\0\x1b\x7f", 3)), "\"\\x00\\x1B\\x7F\"");
    EXPECT_EQ(QuoteForLog("say \"hi\" \\ 你好"), "\"say \\\"hi\\\" \\\\ 你好\"");
    EXPECT_EQ(QuoteForLog(""), "\"\"");
}

TEST(LogQuote, LongTextKeepsTwoHundredWholeCharacters) {
    const std::string ascii(100'000'000, 'x');
    EXPECT_EQ(QuoteForLog(ascii), "\"" + std::string(200, 'x') + "\"... (100000000 bytes)");
    // Exactly 200 characters still fit, so no byte count follows.
    EXPECT_EQ(QuoteForLog(std::string(200, 'x')), "\"" + std::string(200, 'x') + "\"");

    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "字";  // three bytes each
    std::string kept;
    for (int i = 0; i < 200; ++i) kept += "字";
    EXPECT_EQ(QuoteForLog(chinese), "\"" + kept + "\"... (900 bytes)");
}

}  // namespace
}  // namespace app
