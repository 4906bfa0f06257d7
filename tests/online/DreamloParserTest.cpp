/*
 * Checks how leaderboard answers, as bar-separated lines or as JSON, become lists of entries. The
 * two direct parsers throw on bad input and return an empty list for an empty board.
 * GetAllDataFromRequest sits on top of them: it returns no value in both cases, and only bad input
 * leaves an error line, so the log is what tells them apart. One bad entry fails the whole board.
 */
#include <gtest/gtest.h>

#include "online/DreamloManager.h"
#include "platform/core/Log.h"

namespace app {
namespace {

class DreamloParser : public ::testing::Test {
  protected:
    // The log is shared by the whole process, and tests here count its lines, so each starts with
    // none.
    void SetUp() override { Log::ClearLines(); }
};

TEST_F(DreamloParser, PipeLinesInOrderWithEmptyTextAndTrailingLineFeed) {
    // The fields are name, score, seconds, text and date, then a number that these checks leave
    // alone. Bob's empty text must still hold its place, or the date would be read from the wrong
    // field. The final line feed must not produce a third entry.
    const std::string pipe =
        "Ann%20Lee|120|7|hi%2Fthere|10/10/2024 4:25:36 PM|0\n"
        "Bob|-3|0||1/2/2024 9:05:00 AM|1\n";
    const auto list = DreamloManager::PipeDataToDreamloData(pipe);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Ann Lee");
    EXPECT_EQ(list[0].score, 120);
    EXPECT_EQ(list[0].seconds, 7);
    EXPECT_EQ(list[0].text, "hi/there");
    EXPECT_EQ(list[0].addTime.ToString(), "2024-10-10 16:25:36");
    EXPECT_EQ(list[1].name, "Bob");
    EXPECT_EQ(list[1].score, -3);
    EXPECT_EQ(list[1].text, "");
    EXPECT_EQ(list[1].addTime.ToString(), "2024-01-02 09:05:00");
}

TEST_F(DreamloParser, BlankTextIsAnEmptyBoard) {
    EXPECT_TRUE(DreamloManager::PipeDataToDreamloData("").empty());
    EXPECT_TRUE(DreamloManager::PipeDataToDreamloData("    ").empty());
    // The wrapper turns an empty list into no value, and the log stays empty because an empty
    // board is not an error.
    EXPECT_FALSE(DreamloManager::GetAllDataFromRequest("    ", DataType::Pipe));
    EXPECT_FALSE(DreamloManager::GetFirstDataFromRequest("", DataType::Pipe));
    EXPECT_TRUE(Log::Lines().empty());
}

// Most cases spoil one field of a single line. In the one with a second line, the first line is
// followed by a lone bar, which must cost the whole board and not just that line.
TEST_F(DreamloParser, BadPipeLinesFailTheWholeParse) {
    for (const char* bad : {
             "a|1|2|t\n",                        // four fields
             "a|x|2|t|1/2/2024 9:05:00 AM\n",    // score
             "a|1|2.5|t|1/2/2024 9:05:00 AM\n",  // seconds
             "a|1|2|t|yesterday\n",              // date
             "a|1|2|t|1/2/2024\n|\n",            // a second, short line
             "a|99999999999|2|t|1/2/2024\n",     // beyond 32 bits
         }) {
        EXPECT_ANY_THROW(DreamloManager::PipeDataToDreamloData(bad)) << bad;
        // Cleared after the direct call, so the single error line counted below must come from the
        // wrapper.
        Log::ClearLines();
        EXPECT_FALSE(DreamloManager::GetAllDataFromRequest(bad, DataType::Pipe)) << bad;
        ASSERT_EQ(Log::ErrorLines().size(), 1u) << bad;
        EXPECT_EQ(Log::ErrorLines()[0].rfind("GetAllDataFromRequest Error: ", 0), 0u)
            << Log::ErrorLines()[0];
    }
}

TEST_F(DreamloParser, IsoDatesWithSpacesOrHourOffsetsDoNotFailTheBoard) {
    const std::string pipe =
        "Ann|120|7|hi| 2024-10-10 |0\n"
        "Bob|3|0||2024-10-10T18:25:36+02|1\n";
    const auto list = DreamloManager::GetAllDataFromRequest(pipe, DataType::Pipe);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].addTime.ToString(), "2024-10-10 00:00:00");
    // The entry was converted to the machine's local time, so it is compared in UTC, where
    // 18:25:36+02 is 16:25:36 in any zone.
    EXPECT_EQ((*list)[1].addTime.ToUniversalTime().ToString(), "2024-10-10 16:25:36");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(DreamloParser, ParseErrorsQuoteTheAnswerShortAndOnOneLine) {
    // The first text has a score of 5000 digits ending in a letter and an escape character; the
    // second is JSON whose string never closes. Both lead the parser to quote the answer in its
    // error.
    for (const std::string& bad : {"a|" + std::string(5000, '7') + "x\x1b|2|t|1/2/2024\n",
                                   "{\"dreamlo\": \"" + std::string(5000, 'x')}) {
        Log::ClearLines();
        // The first character is enough to choose the format, since only the JSON case opens with
        // a brace.
        const DataType type = bad[0] == '{' ? DataType::Json : DataType::Pipe;
        EXPECT_FALSE(DreamloManager::GetAllDataFromRequest(bad, type));
        ASSERT_EQ(Log::ErrorLines().size(), 1u);
        const std::string line = Log::ErrorLines()[0];
        EXPECT_LT(line.size(), 400u) << line.size();
        // Control characters must not reach the log as they are: a line feed would split the entry
        // and an escape could drive a terminal.
        EXPECT_EQ(line.find_first_of("\n\x1b\x01"), std::string::npos) << line;
    }
}

TEST_F(DreamloParser, JsonNullBoardOneEntryAndThree) {
    // A null leaderboard and a null entry both mean an empty board. A missing key does not:
    // BadJsonFailsTheWholeParse expects an error for it.
    EXPECT_TRUE(
        DreamloManager::JsonDataToDreamloData(R"({"dreamlo":{"leaderboard":null}})").empty());
    EXPECT_TRUE(
        DreamloManager::JsonDataToDreamloData(R"({"dreamlo":{"leaderboard":{"entry":null}}})")
            .empty());
    EXPECT_FALSE(DreamloManager::GetAllDataFromRequest(R"({"dreamlo":{"leaderboard":null}})",
                                                       DataType::Json));

    // A single entry comes as a plain object, several as an array, and both must give a list.
    // Score and seconds may each be a number or a string of digits; name and text are
    // percent-decoded as in the bar-separated form.
    const auto one = DreamloManager::JsonDataToDreamloData(
        R"({"dreamlo":{"leaderboard":{"entry":{"name":"Ann%20Lee","score":"120","seconds":7,"text":"a%2Fb","date":"10/10/2024 4:25:36 PM"}}}})");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, "Ann Lee");
    EXPECT_EQ(one[0].score, 120);
    EXPECT_EQ(one[0].seconds, 7);
    EXPECT_EQ(one[0].text, "a/b");
    EXPECT_EQ(one[0].addTime.ToString(), "2024-10-10 16:25:36");

    const auto three = DreamloManager::GetAllDataFromRequest(
        R"({"dreamlo":{"leaderboard":{"entry":[
            {"name":"a","score":3,"seconds":0,"text":"","date":"1/2/2024 9:05:00 AM"},
            {"name":"b","score":"3","seconds":"1","text":"x","date":"2024-01-02T09:05:00"},
            {"name":"c","score":1,"seconds":0,"text":"","date":"1/3/2024"}]}}})",
        DataType::Json);
    ASSERT_TRUE(three);
    ASSERT_EQ(three->size(), 3u);
    EXPECT_EQ((*three)[0].name, "a");
    EXPECT_EQ((*three)[1].score, (*three)[0].score);  // a string of digits reads like the number
    EXPECT_EQ((*three)[2].name, "c");
    EXPECT_EQ(DreamloManager::GetFirstDataFromRequest(R"({"dreamlo":{"leaderboard":{"entry":[
            {"name":"a","score":3,"seconds":0,"text":"","date":"1/2/2024"}]}}})",
                                                      DataType::Json)
                  ->name,
              "a");
}

TEST_F(DreamloParser, BadJsonFailsTheWholeParse) {
    // All the fields but the date. Closed as it stands it tests a missing date; with "soon" added,
    // one that can't be read.
    const std::string entry = R"("name":"a","score":3,"seconds":0,"text":"")";
    // The cases go from broken text through wrong outer shapes to single bad fields. An empty text
    // is an error here, though it is an empty board in the bar-separated form. In the last case a
    // stray 7 in the array fails the good entry before it too.
    for (
        const std::string& bad : std::vector<std::string>{
            "",
            "{",
            "[]",
            "null",
            R"({"dreamlo":null})",
            R"({"other":{}})",
            R"({"dreamlo":{}})",
            R"({"dreamlo":{"leaderboard":{}}})",
            R"({"dreamlo":{"leaderboard":5}})",
            R"({"dreamlo":{"leaderboard":{"entry":5}}})",
            R"({"dreamlo":{"leaderboard":{"entry":{)" + entry + "}}}}",  // no date
            R"({"dreamlo":{"leaderboard":{"entry":{)" + entry + R"(,"date":"soon"}}}})",
            R"({"dreamlo":{"leaderboard":{"entry":{"name":"a","score":3.5,"seconds":0,"text":"","date":"1/2/2024"}}}})",
            R"({"dreamlo":{"leaderboard":{"entry":{"name":null,"score":3,"seconds":0,"text":"","date":"1/2/2024"}}}})",
            R"({"dreamlo":{"leaderboard":{"entry":[{"name":"a","score":3,"seconds":0,"text":"","date":"1/2/2024"},7]}}})",
        }) {
        EXPECT_ANY_THROW(DreamloManager::JsonDataToDreamloData(bad)) << bad;
        Log::ClearLines();
        EXPECT_FALSE(DreamloManager::GetAllDataFromRequest(bad, DataType::Json)) << bad;
        ASSERT_EQ(Log::ErrorLines().size(), 1u) << bad;
        EXPECT_NE(Log::ErrorLines()[0].find("GetAllDataFromRequest Error: "), std::string::npos);
    }
}

TEST_F(DreamloParser, UnknownDataTypeGivesNull) {
    // A value outside the named types. It gives no result from either function and logs nothing,
    // so callers can't tell it from an empty board.
    const auto other = static_cast<DataType>(7);
    EXPECT_FALSE(DreamloManager::GetAllDataFromRequest("a|1|2|t|1/2/2024", other));
    EXPECT_FALSE(DreamloManager::GetPublicWebRequest("code", other));
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace app
