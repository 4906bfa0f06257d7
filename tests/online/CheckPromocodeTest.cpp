/*
 * Checks redeem-code queries against a local HTTP server whose answer depends on the code in the
 * request path. Each test makes a component with Make, which starts it under the settings in force
 * at that moment, then sends codes and watches three things: the callback, the log and, where it
 * matters, the raw request address. Server handlers run on other threads than the test, so the
 * list of addresses is shared under a mutex. Answers come back while the test pumps, except when
 * no address is set.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "online/CheckPromocode.h"
#include "platform/core/Settings.h"
#include "support/LocalHttpServer.h"
#include "support/TestRuntime.h"

namespace app::test {
namespace {

class CheckPromocodeTest : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // The pattern is matched against the decoded path, with the app id as group 1 and the code
        // as group 2. The target stored below is still percent-encoded, so a test can check the
        // escaping itself.
        server.Routes().Get(R"(/Promocode/Check/([^/]*)/([^/]*))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                std::lock_guard lock(mutex);
                                targets.push_back(req.target);
                                const std::string code = req.matches[2].str();
                                // Only the status changes; a body is still sent, so an error has
                                // to be recognised by the status and not by an empty answer.
                                if (code == "broken") res.status = 500;
                                // A code not listed here is echoed back, which lets a test choose
                                // the answer: sending ERROR returns ERROR.
                                res.set_content(code == "GIFT2024" ? "100 coins"
                                                : code == "forged" ? "100 coins\nINFO forged line" +
                                                                         std::string(5000, 'x')
                                                : code == "nodata" ? "No Data"
                                                : code == "bad"    ? "Error"
                                                                   : code,
                                                "text/plain");
                            });
        server.Start();
        Settings::Set("presence_url", server.Base());
    }
    void TearDown() override {
        // HttpFailuresCallOnErrorWithTheClientsText has already stopped the server by this point,
        // so Stop has to bear a second call.
        server.Stop();
        TestRuntime::TearDown();
    }
    // The order matters: setup changes fields before the first Step starts the component, and the
    // log is cleared just before that Step, so what the component logs on starting is kept for the
    // test. The blanks around the app id are there for the trimming check.
    CheckPromocode* Make(std::function<void(CheckPromocode&)> setup = {}) {
        auto* c = EmptyScene().CreateNode("Promo")->AddComponent<CheckPromocode>();
        c->appId = "  shop ";
        if (setup) setup(*c);
        Log::ClearLines();
        Step();
        return c;
    }
    // Runs one query and returns "data:<answer>" or "error".
    std::string Query(CheckPromocode& c, const std::string& code) {
        // An empty outcome means that no callback has run yet. Even an empty answer becomes
        // "data:", so it still ends the wait.
        std::string outcome;
        c.Check(
            code, [&](const std::string& answer) { outcome = "data:" + answer; },
            [&] { outcome = "error"; });
        EXPECT_TRUE(PumpUntil([&] { return !outcome.empty(); }));
        return outcome;
    }

    LocalHttpServer server;
    std::mutex mutex;
    std::vector<std::string> targets;
};

TEST_F(CheckPromocodeTest, TrimmedCodeAndAnswerPassedOn) {
    CheckPromocode* c = Make();
    EXPECT_EQ(CheckPromocode::Instance, c);
    // The leading blanks of "  shop " survive behind the prefix while the trailing one goes, as
    // when the joined text is trimmed.
    EXPECT_EQ(c->appId, "BixPainter-  shop");
    EXPECT_EQ(Query(*c, "  GIFT2024 \n"), "data:100 coins");
    EXPECT_TRUE(Log::Has("兑换码结果: \"100 coins\""));
    std::lock_guard lock(mutex);
    EXPECT_EQ(targets.at(0), "/Promocode/Check/BixPainter-%20%20shop/GIFT2024");
}

TEST_F(CheckPromocodeTest, FailureWordsOnlyInExactCase) {
    CheckPromocode* c = Make();
    EXPECT_EQ(Query(*c, "nodata"), "error");
    EXPECT_EQ(Query(*c, "bad"), "error");
    EXPECT_EQ(Query(*c, "no data"), "data:no data");
    EXPECT_EQ(Query(*c, "ERROR"), "data:ERROR");
    // One line for each of the four queries. The first has nothing after "Error: " because the
    // HTTP request itself succeeded and only its answer meant failure.
    EXPECT_EQ(Log::InfoLines().size(), 4u);
    EXPECT_EQ(Log::InfoLines()[0], "Error: ");
}

TEST_F(CheckPromocodeTest, HttpFailuresCallOnErrorWithTheClientsText) {
    CheckPromocode* c = Make();
    EXPECT_EQ(Query(*c, "broken"), "error");
    EXPECT_TRUE(Log::Has("Error: HTTP error 500"));
    server.Stop();
    Log::ClearLines();
    EXPECT_EQ(Query(*c, "GIFT2024"), "error");
    ASSERT_EQ(Log::InfoLines().size(), 1u);
    // With the server stopped the text comes from the failed connection, so the test asks only
    // that there is some.
    EXPECT_GT(Log::InfoLines()[0].size(), std::string("Error: ").size());
    c->Check("GIFT2024", nullptr, nullptr);  // no callbacks: nothing to call
    // Without callbacks the second log line is the only sign that the query has finished.
    EXPECT_TRUE(PumpUntil([&] { return Log::InfoLines().size() == 2; }));
}

// Both queries are under way before the test pumps. As the server echoes each code, a mixed-up
// callback would show the other's text.
TEST_F(CheckPromocodeTest, OverlappingQueriesKeepTheirOwnCallbacks) {
    CheckPromocode* c = Make();
    std::string a, b;
    c->Check(
        "first", [&](const std::string& s) { a = s; }, nullptr);
    c->Check(
        "second", [&](const std::string& s) { b = s; }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !a.empty() && !b.empty(); }));
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
}

TEST_F(CheckPromocodeTest, TestServerAndMissingAddressCallsOnError) {
    // This server gives an answer the fixture's server never would, so the answer shows which
    // address was used although both settings are filled in.
    LocalHttpServer testServer;
    testServer.Routes().Get(R"(/Promocode/Check/.*)",
                            [](const httplib::Request&, httplib::Response& res) {
                                res.set_content("from test server", "text/plain");
                            });
    testServer.Start();
    Settings::Set("presence_test_url", testServer.Base());
    CheckPromocode* c = Make([](CheckPromocode& p) { p.isTest = true; });
    EXPECT_EQ(Query(*c, "x"), "data:from test server");
    testServer.Stop();

    Settings::Set("presence_url", "");
    Destroy(c->GetNode());
    Step();
    CheckPromocode* off = Make();
    EXPECT_EQ(Log::InfoLines(),
              std::vector<std::string>{"presence_url is not set; redeem codes are not checked"});
    std::string outcome;
    off->Check(
        "x", [&](const std::string&) { outcome = "data"; }, [&] { outcome = "error"; });
    // There is no pumping before this check: without an address, onError runs inside Check itself.
    // The log still holds just the line from the start, so the query adds none.
    EXPECT_EQ(outcome, "error");
    EXPECT_EQ(Log::InfoLines().size(), 1u);
}

TEST_F(CheckPromocodeTest, AnswerIsLoggedAsOneShortLine) {
    CheckPromocode* c = Make();
    EXPECT_EQ(Query(*c, "forged").substr(0, 5), "data:");
    ASSERT_EQ(Log::InfoLines().size(), 1u);
    const std::string line = Log::InfoLines()[0];
    // The line feed in the answer must appear as a backslash and an n, or its second half would
    // pass for a log entry of its own. The 5000 letters that follow must be cut to fit the limit
    // below.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("兑换码结果: \"100 coins\\nINFO forged line", 0), 0u) << line;
    EXPECT_LT(line.size(), 300u);
}

}  // namespace
}  // namespace app::test
