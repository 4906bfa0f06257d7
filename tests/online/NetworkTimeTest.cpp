/*
 * Tests the network clock against SNTP responders running on this machine, the choice of era for
 * 32-bit NTP seconds, and the periodic check that compares the device clock with network time. A
 * client aimed at a responder's port takes a base time once and counts on from it, and a failed
 * attempt must not damage an earlier base. The device clock offset moves DateTime::Now() but not
 * the system clock, so a test can set the device apart from a responder that tells the true time.
 * Time zone and offset are process-wide state, which the fixture sets and restores.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "online/CheckNetTime.h"
#include "online/NetworkTime.h"
#include "online/SntpQuery.h"
#include "online/SntpResponder.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app::test {
namespace {

using std::chrono::minutes;

class NetworkTimeTest : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // The expected strings are local wall-clock times, so the zone is fixed whatever the
        // machine uses. tzset() makes the C library take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // Offset and zone would otherwise carry over into later tests in the same process.
        DateTime::SetDeviceClockOffset(TimeSpan{0});
        unsetenv("TZ");
        tzset();
        TestRuntime::TearDown();
    }
    // A client whose primary is "localhost" and fallback "127.0.0.1", both at `port`.
    static void Aim(NetworkTime& client, int port) {
        // The names must differ even though both lead to this machine, because a client given one
        // name twice does not try a fallback. They also show in the log which server was meant.
        client.TIME_SERVER_URL = "localhost";
        client.TIME_SERVER_URL2 = "127.0.0.1";
        client.timeServerPort = port;
    }
    static int ClosedPort() {
        // Opens a responder just to obtain a free port and then stops it, so a request sent there
        // gets no answer.
        SntpResponder gone([] { return SntpResponder::Timestamp{}; });
        const int port = gone.Port();
        gone.Stop();
        return port;
    }
    static TimeSpan Distance(DateTime a, DateTime b) { return a > b ? a - b : b - a; }

    // 2024-10-10 16:25:36 UTC. The server's callback reads this member for its answers, so
    // assigning to it changes later replies. It is declared before the server and therefore
    // outlives it.
    SntpResponder::Timestamp fixed = SntpResponder::Bytes(0xEAB27E80, 0);
    SntpResponder server{[this] { return fixed; }};
};

TEST_F(NetworkTimeTest, TransmitTimestampGivesLocalWallClock) {
    struct Case {
        std::uint32_t seconds, fraction;
        const char* zone;
        const char* expected;
    };
    // The same instant gives 00:25:36 the next day at UTC+8 and 12:25:36 at New York's summer
    // offset of -4. The fraction counts in units of 1/2^32 second, so 0x80000000 is .500, and
    // 0xFFFFFFFF is cut to .999 instead of rounding up into the next second.
    for (const Case& c : {Case{0xEAB27E80, 0, "UTC", "2024-10-10 16:25:36"},
                          Case{0xEAB27E80, 0, "Asia/Shanghai", "2024-10-11 00:25:36"},
                          Case{0xEAB27E80, 0, "America/New_York", "2024-10-10 12:25:36"},
                          Case{0x83AA7E80, 0, "UTC", "1970-01-01 00:00:00"},
                          Case{0x83AA7E80, 0x80000000u, "UTC", "1970-01-01 00:00:00.500"},
                          Case{0x83AA7E80, 0xFFFFFFFFu, "UTC", "1970-01-01 00:00:00.999"}}) {
        setenv("TZ", c.zone, 1);
        fixed = SntpResponder::Bytes(c.seconds, c.fraction);
        NetworkTime client;
        Aim(client, server.Port());
        Log::ClearLines();
        const DateTime got = client.InitNetWorkTime("127.0.0.1");
        EXPECT_EQ(got.ToString(), c.expected) << c.zone;
        EXPECT_EQ(client.initNetWorkTime, got);
        EXPECT_EQ(got.Kind(), DateTimeKind::Local);
        EXPECT_TRUE(client.isInitNetworkTime);
        EXPECT_LT(Distance(client.initLocalTime, DateTime::Now()), minutes(1));
        EXPECT_EQ(Log::InfoLines(),
                  (std::vector<std::string>{c.expected, "网络时间初始化成功127.0.0.1"}));
    }
    EXPECT_EQ(server.FirstByte(), 0x1B);
    EXPECT_EQ(server.LastLength(), 48);
}

TEST_F(NetworkTimeTest, SilentPrimaryFallsBackButAnswersLocalClock) {
    NetworkTime client;
    Aim(client, server.Port());
    server.silentRequests = 1;  // the primary's request goes unanswered for the full time-out
    const DateTime got = client.InitNetWorkTime(client.TIME_SERVER_URL);
    // The unanswered request counts too: one to the primary and one to the fallback.
    EXPECT_EQ(server.Requests(), 2);
    // The call returns the local clock although the fallback has just set the base. Later calls to
    // GetCurrentTime() use that base.
    EXPECT_LT(Distance(got, DateTime::Now()), minutes(1));
    EXPECT_TRUE(client.isInitNetworkTime);
    EXPECT_EQ(client.initNetWorkTime.ToString(), "2024-10-10 16:25:36");
    EXPECT_TRUE(Log::Has("网络时间初始化成功127.0.0.1"));
    EXPECT_FALSE(Log::Contains("localhost"));
    EXPECT_LT(Distance(client.GetCurrentTime(), DateTime::FromParts(2024, 10, 10, 16, 25, 36)),
              minutes(1));
}

TEST_F(NetworkTimeTest, BothServersFailingLeavesNoBaseAndTriesAgain) {
    NetworkTime client;
    Aim(client, ClosedPort());
    Log::ClearLines();
    // With no base yet, GetCurrentTime() makes an attempt itself. Both servers fail, so it answers
    // the local clock and leaves the flag false, which is what makes the next call try again.
    const DateTime now = client.GetCurrentTime();
    EXPECT_LT(Distance(now, DateTime::Now()), minutes(1));
    EXPECT_FALSE(client.isInitNetworkTime);
    EXPECT_EQ(NetworkTime::InsteadLocalTime.Kind(), DateTimeKind::Utc);
    EXPECT_LT(Distance(NetworkTime::InsteadLocalTime, DateTime::UtcNow()), minutes(1));
    EXPECT_EQ(client.initNetWorkTime.Kind(), DateTimeKind::Local);
    EXPECT_LT(Distance(client.initNetWorkTime, DateTime::Now()), minutes(1));
    ASSERT_EQ(Log::InfoLines().size(),
              2u);  // "InitTime" and the fallback's error, nothing for the primary
    EXPECT_EQ(Log::InfoLines()[0], "InitTime");
    EXPECT_NE(Log::InfoLines()[1].find("127.0.0.1"), std::string::npos);

    client.timeServerPort = server.Port();
    EXPECT_LT(Distance(client.GetCurrentTime(), DateTime::Now()),
              minutes(1));  // the attempt answers the local clock
    EXPECT_TRUE(client.isInitNetworkTime);
    EXPECT_LT(Distance(client.GetCurrentTime(), DateTime::FromParts(2024, 10, 10, 16, 25, 36)),
              minutes(1));
    // The first call went to the closed port, the second was answered by the primary, and the
    // third used the base without asking.
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(NetworkTimeTest, FailedLaterAttemptKeepsTheEarlierBase) {
    NetworkTime client;
    Aim(client, server.Port());
    client.InitTime();
    const DateTime base = client.initNetWorkTime;
    client.timeServerPort = ClosedPort();
    // This attempt fails and answers the local clock, but the base and the flag from InitTime()
    // stay as they were.
    const DateTime got = client.InitNetWorkTime(client.TIME_SERVER_URL2);
    EXPECT_LT(Distance(got, DateTime::Now()), minutes(1));
    EXPECT_TRUE(client.isInitNetworkTime);
    EXPECT_EQ(client.initNetWorkTime, base);
    EXPECT_LT(Distance(client.GetCurrentTime(), DateTime::FromParts(2024, 10, 10, 16, 25, 36)),
              minutes(1));
}

TEST_F(NetworkTimeTest, OneServerNamedTwiceIsAskedOnce) {
    NetworkTime client;
    client.TIME_SERVER_URL = client.TIME_SERVER_URL2 = "127.0.0.1";
    client.timeServerPort = server.Port();
    server.silentRequests = 1;
    Log::ClearLines();
    client.InitTime();
    // The responder ignores one request and would answer a second. One request and a false flag
    // together show that no second was sent.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_FALSE(client.isInitNetworkTime);
    ASSERT_EQ(Log::InfoLines().size(), 2u);
    EXPECT_NE(Log::InfoLines()[1].find("no reply from 127.0.0.1"), std::string::npos);
}

TEST_F(NetworkTimeTest, RepliesThatAreNotAServersTimeAreRefused) {
    struct Case {
        unsigned char first, stratum;
        SntpResponder::Timestamp time;
        const char* why;
    };
    // A copy is needed because the loop overwrites fixed, and the last case sets it to zero.
    const SntpResponder::Timestamp good = fixed;
    // The low three bits of the first byte are the mode: 0x1B gives 3 and 0x1D gives 5, while a
    // server's reply has 4, as in 0x1C. The last two cases pass that test and fail on stratum 0
    // and on an empty transmit time.
    for (const Case& c : {Case{0x1B, 2, good, "not a server's (mode 3)"},
                          Case{0x1D, 2, good, "not a server's (mode 5)"},
                          Case{0x1C, 0, good, "kiss-of-death from 127.0.0.1: \"RATE\""},
                          Case{0x1C, 2, SntpResponder::Bytes(0, 0), "has no transmit time"}}) {
        server.replyFirstByte = c.first;
        server.replyStratum = c.stratum;
        fixed = c.time;
        NetworkTime client;
        Aim(client, server.Port());
        Log::ClearLines();
        const DateTime got = client.InitNetWorkTime("127.0.0.1");
        EXPECT_FALSE(client.isInitNetworkTime) << c.why;
        EXPECT_LT(Distance(got, DateTime::Now()), minutes(1)) << c.why;
        // The address asked is already the fallback, so there is no further attempt and just one
        // line.
        ASSERT_EQ(Log::InfoLines().size(), 1u) << c.why;
        EXPECT_NE(Log::InfoLines()[0].find(c.why), std::string::npos) << Log::InfoLines()[0];
    }
}

TEST_F(NetworkTimeTest, SecondsPast2036AreReadInTheEraNearTheLocalClock) {
    // 2040-01-01 00:00:00 UTC is 2^32 + 123'010'304 seconds after 1900.
    const auto near2040 =
        std::chrono::sys_days(std::chrono::year(2040) / 1 / 1) - std::chrono::system_clock::now();
    // The 32-bit field holds 123'010'304 after wrapping, which read in the first era would be a
    // date in 1903. Moving the device clock near 2040 is what leads the client to the second era.
    DateTime::SetDeviceClockOffset(std::chrono::duration_cast<TimeSpan>(near2040));
    fixed = SntpResponder::Bytes(123'010'304, 0);
    NetworkTime client;
    Aim(client, server.Port());
    EXPECT_EQ(client.InitNetWorkTime("127.0.0.1").ToString(), "2040-01-01 00:00:00");
}

TEST(SntpEra, NearestEraSeconds) {
    constexpr std::uint64_t kEra = std::uint64_t{1} << 32;
    constexpr std::uint64_t k2025 = 3'944'678'400;  // 2025-01-01
    struct Case {
        std::uint32_t seconds;
        std::uint64_t near, expected;
    };
    // The result is the candidate closest to near. For 5 and a near of kEra - 10, the value 5 is
    // almost a whole era away but kEra + 5 only 15 seconds, so the latter wins. 0xFFFFFFF0 is kEra
    // - 16, 21 seconds from kEra + 5, and stays in the first era.
    for (const Case& c : {Case{0xEAB27E80, k2025, 0xEAB27E80},
                          Case{0x83AA7E80, k2025, 0x83AA7E80},  // 1970 is nearer than 2106
                          Case{123'010'304, kEra + 123'010'304, kEra + 123'010'304},
                          Case{0xFFFFFFF0, kEra + 5, 0xFFFFFFF0}, Case{5, kEra - 10, kEra + 5},
                          Case{0xFFFFFFF0, 0, 0xFFFFFFF0}}) {  // never before 1900
        EXPECT_EQ(NearestEraSeconds(c.seconds, c.near), c.expected) << c.seconds << " " << c.near;
    }
}

TEST_F(NetworkTimeTest, DaysAndHolidays) {
    NetworkTime client;
    Aim(client, server.Port());
    client.InitTime();
    // GetDay() counts whole days from the network date, not the device's, and gives midnight.
    // Thirty days from 10 October is 9 November: 21 to the end of the month and 9 more.
    EXPECT_EQ(client.GetDay(0).ToString(), "2024-10-10 00:00:00");
    EXPECT_EQ(client.GetDay(-1).ToString(), "2024-10-09 00:00:00");
    EXPECT_EQ(client.GetDay(30).ToString(), "2024-11-09 00:00:00");
    client.InitHolidayData();
    Log::ClearLines();
    EXPECT_FALSE(client.IsHoliday());
    // A date missing from the table counts as no holiday; the lookup logs its yyyymmdd key and
    // then the miss.
    EXPECT_EQ(Log::InfoLines(), (std::vector<std::string>{"20241010", "节假日表找不到20241010"}));
}

class CheckNetTimeTest : public NetworkTimeTest {
  protected:
    // Puts a check on a new node, aimed at a server that tells the true time, with the device
    // clock `ahead` of it, and runs its start (which obtains the network time).
    void StartCheck(minutes ahead) {
        // The offset must be set before Step(), because the start takes the network time and the
        // matching local time together. Set later, it would shift both sides of the comparison
        // alike.
        DateTime::SetDeviceClockOffset(ahead);
        Aim(NetworkTime::GetInstance(), trueTime.Port());
        check = EmptyScene().CreateNode("Check")->AddComponent<CheckNetTime>();
        check->onCheatTime.AddListener([this] { ++raised; });
        Step();
    }

    int raised = 0;
    CheckNetTime* check = nullptr;
    // Reads the system clock directly, so the device clock offset does not reach it.
    SntpResponder trueTime{[] { return SntpResponder::At(std::chrono::system_clock::now()); }};
};

TEST_F(CheckNetTimeTest, ElevenMinutesAheadIsRaisedOnEveryCheck) {
    StartCheck(minutes(11));
    EXPECT_TRUE(NetworkTime::GetInstance().isInitNetworkTime);
    StepSeconds(4.9);
    EXPECT_EQ(raised, 0);
    // 4.9 + 10.2 makes 15.1 seconds, so the checks at 5, 10 and 15 have run and each one raised
    // the event.
    StepSeconds(10.2);
    EXPECT_EQ(raised, 3);
    EXPECT_LT(Distance(check->netTime + minutes(11), DateTime::Now()), std::chrono::seconds(5));
}

TEST_F(CheckNetTimeTest, NineMinutesAheadIsNeverRaisedEvenWhenTheClockMovesLater) {
    StartCheck(minutes(9));
    StepSeconds(10.1);
    // Network time is the base plus the device time elapsed since, so a later move shifts both.
    // With the device now 30 minutes ahead, netTime runs 21 ahead and the gap is still 9, below
    // the limit.
    DateTime::SetDeviceClockOffset(minutes(30));
    StepSeconds(10.1);
    EXPECT_EQ(raised, 0);
    // The checks count on from the first answer and do not ask the server again.
    EXPECT_EQ(trueTime.Requests(), 1);
    EXPECT_LT(Distance(check->netTime + minutes(9), DateTime::Now()), std::chrono::seconds(5));
}

TEST_F(CheckNetTimeTest, CheckStandsStillWhilePaused) {
    StartCheck(minutes(0));
    GameTools::GamePause("Tip");
    Log::ClearLines();
    // Twenty seconds would cover four checks, and none may log while paused. After the resume, 5.1
    // seconds bring exactly one.
    StepSeconds(20);
    EXPECT_TRUE(Log::Lines().empty());
    GameTools::GameResume("Tip");
    Log::ClearLines();
    StepSeconds(5.1);
    EXPECT_EQ(Log::InfoLines().size(), 1u);
}

}  // namespace
}  // namespace app::test
