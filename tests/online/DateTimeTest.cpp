/*
 * Checks date arithmetic and its text form, conversion between UTC and local time, the adjustable
 * device clock, and the lenient parsers for dates and whole numbers. Local results depend on the
 * process's time zone, so tests that need a certain zone hold a ZoneScope while they run. The zone
 * and the clock offset are both global state, and each test that changes one puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "online/DateTime.h"
#include "online/DateTimeParser.h"
#include "online/IntText.h"

namespace app {
namespace {

// Sets TZ for one test and puts the old value back.
class ZoneScope {
  public:
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // tzset makes the C library take up the new zone.
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        // An unset TZ differs from an empty one, so had_ decides between restoring the text and
        // removing the variable.
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    bool had_ = false;
};

TEST(DateTime, PartsArithmeticAndText) {
    const DateTime t = DateTime::FromParts(2024, 2, 28, 23, 59, 59, 250);
    EXPECT_EQ(t.ToString(), "2024-02-28 23:59:59.250");
    // 250 + 750 ms fill the last second of 28 February, and the carry runs up to the day, which is
    // the 29th in a leap year.
    EXPECT_EQ(t.AddMilliseconds(750).ToString(), "2024-02-29 00:00:00");
    // Two days on is 1 March at 23:59:59.250; Date drops the time of day.
    EXPECT_EQ(t.AddDays(2).Date().ToString(), "2024-03-01 00:00:00");
    EXPECT_EQ(DateTime::FromParts(1900, 1, 1).AddDays(-1).ToString(), "1899-12-31 00:00:00");
    EXPECT_EQ(ToString(DateTime::FromParts(2024, 1, 1, 0, 11) - DateTime::FromParts(2024, 1, 1)),
              "00:11:00");
    // A TimeSpan counts units of 100 ns, so -52,500,000 of them are -5.25 seconds.
    EXPECT_EQ(ToString(TimeSpan(-52'500'000)), "-00:00:05.250");
    EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::out_of_range);
    // 257 would wrap to 1 in an 8-bit day, so the range has to be checked before any narrowing.
    EXPECT_THROW(DateTime::FromParts(2024, 1, 257), std::out_of_range);
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1, 24), std::out_of_range);
}

TEST(DateTime, LocalTimeFollowsTz) {
    const DateTime utc = DateTime::FromParts(2024, 10, 10, 16, 25, 36, 0, DateTimeKind::Utc);
    {
        ZoneScope zone("Asia/Shanghai");
        EXPECT_EQ(utc.ToLocalTime().ToString(), "2024-10-11 00:25:36");
        EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
    }
    {
        ZoneScope zone("America/New_York");  // daylight saving in October, standard in January
        EXPECT_EQ(utc.ToLocalTime().ToString(), "2024-10-10 12:25:36");
        EXPECT_EQ(
            DateTime::FromParts(2024, 1, 10, 16, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(),
            11);
    }
    {
        ZoneScope zone("UTC");
        EXPECT_EQ(utc.ToLocalTime().ToString(), "2024-10-10 16:25:36");
    }
}

TEST(DateTime, DeviceClockOffsetMovesNow) {
    const DateTime before = DateTime::UtcNow();
    DateTime::SetDeviceClockOffset(std::chrono::minutes(11));
    // The offset goes back to zero before the checks, so later tests see the true clock even if
    // one fails. The upper bound leaves a minute for the time that passes between the two
    // readings.
    const TimeSpan moved = DateTime::UtcNow() - before;
    DateTime::SetDeviceClockOffset(TimeSpan{0});
    EXPECT_GE(moved, std::chrono::minutes(11));
    EXPECT_LT(moved, std::chrono::minutes(12));
}

TEST(DateTimeParser, AcceptedForms) {
    // Fixes local time at UTC+8, since texts with an offset are turned into local time:
    // 18:25:36+02:00 is 16:25:36 UTC and so 00:25:36 the next day. Texts without an offset keep
    // their digits.
    ZoneScope zone("Asia/Shanghai");
    struct Case {
        const char* text;
        const char* expected;
    };
    // Slash dates put the month first. With AM or PM, hour 12 is the start of its half: 12:00 AM
    // gives 00:00 and 12:30 pm stays 12:30.
    for (const Case& c : {
             Case{"10/10/2024 4:25:36 PM", "2024-10-10 16:25:36"},
             Case{"  1/2/2024 12:00:00 AM ", "2024-01-02 00:00:00"},
             Case{"1/2/2024 12:30:00pm", "2024-01-02 12:30:00"},
             Case{"1/2/2024 11:05 am", "2024-01-02 11:05:00"},
             Case{"10/10/2024 16:25:36", "2024-10-10 16:25:36"},
             Case{"10/10/2024", "2024-10-10 00:00:00"},
             Case{"2024-10-10", "2024-10-10 00:00:00"},
             Case{"2024-10-10T16:25:36", "2024-10-10 16:25:36"},
             Case{"2024-10-10 16:25:36.25", "2024-10-10 16:25:36.250"},
             Case{"2024-10-10T16:25:36Z", "2024-10-11 00:25:36"},
             Case{"2024-10-10T18:25:36+02:00", "2024-10-11 00:25:36"},
             Case{"2024-10-10T11:25:36-0500", "2024-10-11 00:25:36"},
             Case{" 2024-10-10 ", "2024-10-10 00:00:00"},
             Case{"\t2024-10-10T16:25:36 \n", "2024-10-10 16:25:36"},
             Case{"2024-10-10T18:25:36+02", "2024-10-11 00:25:36"},
             Case{"2024-10-10T11:25:36-05 ", "2024-10-11 00:25:36"},
         }) {
        const auto parsed = ParseDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToString(), c.expected) << c.text;
    }
    // The kind tells the two apart afterwards: a text with an offset comes back as Local, one
    // without as Unspecified.
    EXPECT_EQ(ParseDateTime("2024-10-10T16:25:36Z")->Kind(), DateTimeKind::Local);
    EXPECT_EQ(ParseDateTime("2024-10-10T16:25:36")->Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeParser, RejectedTexts) {
    // Each text is close to an accepted form: 13/1/2024 has no month 13, 13:00 PM and 0:00 AM
    // leave the 1 to 12 range of a marked hour, +2 is an offset with one digit, and anything but
    // blanks after a full date spoils it.
    for (const char* text :
         {"", "   ", "not a date", "13/1/2024", "2/30/2024", "1/2/24", "1/2/2024 13:00 PM",
          "1/2/2024 0:00 AM", "1/2/2024 4:25:36 XM", "1/2/2024 25:00", "2024-1-2",
          "2024-10-10T16:60", "2024-10-10T16:25:36+25:00", "2024-10-10x", "10/10/2024 4:25:36 PM x",
          "2024-10-10T16:25:36+2", "2024-10-10T16:25:36+02:", "2024-10-10 x"}) {
        EXPECT_FALSE(ParseDateTime(text)) << text;
    }
}

// Blanks around the number and a single sign are accepted; blanks inside it are not. The largest
// 32-bit value passes and the next one, 2147483648, is refused instead of wrapping.
TEST(IntText, LenientDecimal) {
    EXPECT_EQ(ParseInt32(" 300\n"), 300);
    EXPECT_EQ(ParseInt32("-5"), -5);
    EXPECT_EQ(ParseInt32("+7"), 7);
    EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
    for (const char* bad :
         {"", " ", "abc", "12a", "1 2", "+-1", "--1", "2147483648", "1.5", "0x10"})
        EXPECT_FALSE(ParseInt32(bad)) << bad;
}

}  // namespace
}  // namespace app
