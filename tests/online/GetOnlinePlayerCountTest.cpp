/*
 * Drives the online player count component against a local HTTP server that plays the presence
 * service. A cycle asks for the refresh time, registers the player, reads the count, raises an
 * event and waits before it registers again. The fixture puts the server's address into the
 * settings, and Make() then creates a component whose start sends the first request. Handlers run
 * on httplib's worker threads while the test thread steps the component, so counters and recorded
 * requests are shared under one mutex. Tests wait on a list of "data" and "error" events and then
 * inspect the log, the component and the recorded requests.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "online/GetOnlinePlayerCount.h"
#include "platform/core/Settings.h"
#include "platform/storage/Preferences.h"
#include "support/LocalHttpServer.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app::test {
namespace {

// Plays the presence server: answers are set by the test, requests are counted.
class FakePresence {
  public:
    // The handlers capture this and read the answer and status members at each request, so a test
    // can change them between requests.
    explicit FakePresence(LocalHttpServer& server) {
        server.Routes().Get(R"(/PlayerCount/RefreshTime/([^/]*))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                Answer(req, res, refreshAnswer, refreshStatus, refreshCalls);
                            });
        server.Routes().Get(R"(/PlayerCount/Add/([^/]*)/([^/]*))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                Answer(req, res, "ok", addStatus, addCalls);
                                // Answer() has released the mutex by now. It is not recursive, so
                                // taking it before that call would deadlock. The second capture
                                // group is the player, matched on the decoded path, while targets
                                // keeps the raw text with its percent escapes.
                                std::lock_guard lock(mutex);
                                players.push_back(req.matches[2].str());
                            });
        server.Routes().Get(R"(/PlayerCount/GetCount/([^/]*))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                Answer(req, res, countAnswer, countStatus, countCalls);
                            });
    }
    // The counter comes in by reference so that it is raised under the same lock that records the
    // target.
    void Answer(const httplib::Request& req, httplib::Response& res, const std::string& body,
                int status, int& calls) {
        std::lock_guard lock(mutex);
        targets.push_back(req.target);
        ++calls;
        res.status = status;
        res.set_content(body, "text/plain");
    }
    // Takes a reference so that the value is read after the lock is held; a by-value parameter
    // would be read before it. The caller must not already hold the mutex.
    int Calls(const int& calls) {
        std::lock_guard lock(mutex);
        return calls;
    }

    std::mutex mutex;
    std::string refreshAnswer = "300", countAnswer = "42";
    int refreshStatus = 200, addStatus = 200, countStatus = 200;
    int refreshCalls = 0, addCalls = 0, countCalls = 0;
    // Both lists are in order of arrival. targets mixes the three routes, so in a first cycle
    // index 0 is the refresh time, 1 the registration and 2 the count.
    std::vector<std::string> targets, players;
};

class GetOnlinePlayerCountTest : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        server.Start();
        Settings::Set("presence_url", server.Base());
    }
    void TearDown() override {
        server.Stop();
        TestRuntime::TearDown();
    }
    // The component starts in the Step() at the end, so setup can still change its fields
    // beforehand. The log is cleared just before that step, which leaves the lines of this start
    // and what follows.
    GetOnlinePlayerCount* Make(std::function<void(GetOnlinePlayerCount&)> setup = {}) {
        auto* c = EmptyScene().CreateNode("Presence")->AddComponent<GetOnlinePlayerCount>();
        c->appId = "game";
        c->onGetData.AddListener([this] { events.push_back("data"); });
        c->onGetDataError.AddListener([this] { events.push_back("error"); });
        if (setup) setup(*c);
        Log::ClearLines();
        Step();
        return c;
    }
    int Adds() { return presence.Calls(presence.addCalls); }
    // n is the total since events was last cleared, not the number of new events. False means that
    // the pump gave up first.
    bool WaitForEvents(size_t n) {
        return PumpUntil([&] { return events.size() >= n; });
    }

    LocalHttpServer server;
    // Must follow server, which its initializer uses. It is therefore destroyed first, so
    // TearDown() stops the server while the handlers' target still exists.
    FakePresence presence{server};
    std::vector<std::string> events;
};

TEST_F(GetOnlinePlayerCountTest, RefreshOf300GivesCycles255RealSecondsApart) {
    GetOnlinePlayerCount* c = Make();
    EXPECT_EQ(GetOnlinePlayerCount::Instance, c);
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(c->refreshSeconds, 300);
    EXPECT_EQ(c->onlinePlayerCount, 42);
    EXPECT_EQ(events, std::vector<std::string>{"data"});
    EXPECT_EQ(Log::InfoLines(), (std::vector<std::string>{"获取到刷新时间: 300", "玩家登记成功",
                                                          "获取在线玩家数: 42"}));
    {
        // The block ends the lock before Adds() below takes the same mutex.
        std::lock_guard lock(presence.mutex);
        ASSERT_EQ(presence.targets.size(), 3u);
        EXPECT_EQ(presence.targets[0], "/PlayerCount/RefreshTime/BixPainter-game");
        EXPECT_EQ(presence.targets[1], "/PlayerCount/Add/BixPainter-game/" + c->playerId);
        EXPECT_EQ(presence.targets[2], "/PlayerCount/GetCount/BixPainter-game");
    }
    GameTools::GamePause("Tip");  // the wait runs on real time, paused or not
    // With a refresh time of 300 the next cycle is due after 255 seconds. At 254.5 there is still
    // one registration; one more second passes 255 and brings the second.
    StepSeconds(254.5, 0.5);
    PumpFor(0.2);
    EXPECT_EQ(Adds(), 1);
    StepSeconds(1, 0.5);
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(Adds(), 2);
    // The second cycle reuses the refresh time it already has and starts again at the
    // registration.
    EXPECT_EQ(presence.Calls(presence.refreshCalls), 1);
    GameTools::GameResume("Tip");
}

TEST_F(GetOnlinePlayerCountTest, RefreshOfZeroOrLessCyclesWithoutWaiting) {
    for (const char* answer : {"0", "-5"}) {
        presence.refreshAnswer = answer;
        events.clear();
        GetOnlinePlayerCount* c = Make();
        EXPECT_TRUE(WaitForEvents(3)) << answer;
        EXPECT_EQ(c->refreshSeconds, std::stoi(answer));
        // Without a wait this component would go on adding events, so it is removed before the
        // list is cleared for the next answer.
        Destroy(c->GetNode());
        Step();
    }
}

TEST_F(GetOnlinePlayerCountTest, CountThatIsNotANumberIsZeroWithErrorThenData) {
    presence.countAnswer = "many";
    // Starting from 5 shows that the bad answer overwrites the count with 0 rather than leaving
    // the old value.
    GetOnlinePlayerCount* c = Make([](GetOnlinePlayerCount& p) { p.onlinePlayerCount = 5; });
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(c->onlinePlayerCount, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"error", "data"}));
    EXPECT_TRUE(Log::Has("获取在线玩家数错误"));
}

TEST_F(GetOnlinePlayerCountTest, FailedRequests) {
    // A failed count only logs, and onGetData still follows.
    presence.countStatus = 500;
    GetOnlinePlayerCount* c = Make();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(events, std::vector<std::string>{"data"});
    EXPECT_TRUE(Log::Has("Error: HTTP error 500"));
    Destroy(c->GetNode());
    Step();

    // A failed registration raises onGetDataError and skips the count.
    presence.addStatus = 503;
    // A refresh time of 0 brings the next cycle at once. Two errors in a row, with no "data"
    // between them, show that the loop goes on after a failed registration and that no count was
    // read.
    presence.refreshAnswer = "0";
    events.clear();
    Make();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(events[0], "error");
    EXPECT_EQ(events[1], "error");
    EXPECT_TRUE(Log::Has("Error: HTTP error 503"));
}

TEST_F(GetOnlinePlayerCountTest, RefreshTimeRetriesEverySixtyGameSeconds) {
    presence.refreshAnswer = "soon";
    GetOnlinePlayerCount* c = Make();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_TRUE(Log::Has("获取刷新时间错误"));
    EXPECT_EQ(c->refreshSeconds, 0);

    presence.refreshStatus = 500;
    // Just past the 60 second retry wait, so exactly one more request for the refresh time is due.
    StepSeconds(60.1, 0.1);
    ASSERT_TRUE(PumpUntil([&] {
        return presence.Calls(presence.refreshCalls) == 2 && Log::Has("Error: HTTP error 500");
    }));
    EXPECT_EQ(events.size(), 1u);  // a failed request only logs

    presence.refreshStatus = 200;
    presence.refreshAnswer = "300";
    GameTools::GamePause("Tip");
    // Twice the retry wait passes while paused. If this wait ran on real time, as the wait between
    // cycles does, a third request would arrive here.
    StepSeconds(120, 0.5);
    PumpFor(0.2);
    EXPECT_EQ(presence.Calls(presence.refreshCalls), 2);  // game time stands still while paused
    GameTools::GameResume("Tip");
    StepSeconds(60.1, 0.1);
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(c->refreshSeconds, 300);
    EXPECT_EQ(c->onlinePlayerCount, 42);
}

TEST_F(GetOnlinePlayerCountTest, PlayerIdIsKeptAcrossStarts) {
    GetOnlinePlayerCount* first = Make();
    ASSERT_TRUE(WaitForEvents(1));
    const std::string id = first->playerId;
    EXPECT_EQ(id.size(), 18u);
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(Preferences::GetString(GetOnlinePlayerCount::kPlayerIdKey), id);
    Destroy(first->GetNode());
    Step();

    // The id stored by the first start wins over the value set on the field.
    GetOnlinePlayerCount* second = Make([](GetOnlinePlayerCount& p) { p.playerId = "editor-set"; });
    // The first component's event is still in the list, so the second one's makes two.
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(second->playerId, id);
    std::lock_guard lock(presence.mutex);
    EXPECT_EQ(presence.players, (std::vector<std::string>{id, id}));
}

TEST_F(GetOnlinePlayerCountTest, EditorPlayerIdIsStoredWhenNoneIsKept) {
    // With no id stored, the field's value is taken and kept. The space travels as %20 in the raw
    // target.
    GetOnlinePlayerCount* c = Make([](GetOnlinePlayerCount& p) { p.playerId = "tablet 7"; });
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(c->playerId, "tablet 7");
    EXPECT_EQ(Preferences::GetString(GetOnlinePlayerCount::kPlayerIdKey), "tablet 7");
    std::lock_guard lock(presence.mutex);
    EXPECT_EQ(presence.targets.at(1), "/PlayerCount/Add/BixPainter-game/tablet%207");
}

TEST_F(GetOnlinePlayerCountTest, StopEndsBothLoopsAndKeepsTheCount) {
    presence.refreshAnswer = "2";
    GetOnlinePlayerCount* c = Make();
    ASSERT_TRUE(WaitForEvents(1));
    c->Stop();
    // Ten seconds are well beyond a refresh time of 2, so a loop that was still alive would have
    // registered again.
    StepSeconds(10, 0.5);
    PumpFor(0.2);
    EXPECT_EQ(Adds(), 1);
    EXPECT_EQ(c->onlinePlayerCount, 42);
}

TEST_F(GetOnlinePlayerCountTest, TestServerAndMissingAddress) {
    // isTest selects presence_test_url. The fixture's own server runs as well, so its zero
    // registrations prove that the other address was used.
    LocalHttpServer testServer;
    FakePresence testPresence(testServer);
    testPresence.countAnswer = "7";
    testServer.Start();
    Settings::Set("presence_test_url", testServer.Base());
    GetOnlinePlayerCount* c = Make([](GetOnlinePlayerCount& p) { p.isTest = true; });
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(c->onlinePlayerCount, 7);
    EXPECT_EQ(Adds(), 0);
    Destroy(c->GetNode());
    Step();
    testServer.Stop();

    Settings::Set("presence_url", "");
    Make();
    PumpFor(0.2);
    // Make() cleared the log, so this line comes from the second component. With an empty address
    // it logs once and sends nothing.
    EXPECT_EQ(Log::InfoLines(), std::vector<std::string>{
                                    "presence_url is not set; the online player count stays off"});
    EXPECT_EQ(presence.Calls(presence.refreshCalls), 0);
}

}  // namespace
}  // namespace app::test
