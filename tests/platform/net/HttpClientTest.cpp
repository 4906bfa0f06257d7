#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/scene/Component.h"
#include "platform/time/Clock.h"
#include "support/LocalHttpServer.h"
#include "support/TestRuntime.h"

namespace bix::test {
namespace {

struct TaskHost : Component {};

class HttpClientTest : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        server.Routes().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Routes().Get(R"(/echo/(.*))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                std::lock_guard lock(mutex);
                                target = req.target;
                                res.set_content(req.matches[1].str(), "text/plain");
                            });
        server.Start();
        host = EmptyScene().CreateNode("Host")->AddComponent<TaskHost>();
    }
    void TearDown() override {
        Release();
        server.Stop();
        TestRuntime::TearDown();
    }
    void Release() {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }

    LocalHttpServer server;
    TaskHost* host = nullptr;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string target;
};

TEST_F(HttpClientTest, TaskAwaitsReplyWithStatusAndBody) {
    auto request = HttpRequest::Get(server.Base() + "/hello");
    bool resumed = false;
    host->StartTask("Fetch", [](HttpRequest* r, bool* out) -> Task {
        co_await r->Send();
        *out = true;
    }(request.get(), &resumed));
    ASSERT_TRUE(PumpUntil([&] { return resumed; }));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "hello world");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(HttpClient::Get().Running(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusIsProtocolErrorAndKeepsBody) {
    auto request = HttpRequest::Get(server.Base() + "/missing");
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::ProtocolError);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 404);
    EXPECT_EQ(request->Error(), "HTTP error 404");
    EXPECT_EQ(request->Body(), "nothing here");
}

TEST_F(HttpClientTest, RefusedConnectionIsConnectionError) {
    LocalHttpServer closed;
    closed.Start();
    const std::string base = closed.Base();
    closed.Stop();
    auto request = HttpRequest::Get(base + "/hello");
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::ConnectionError);
    EXPECT_EQ(request->Status(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpClientTest, FramesRunWhileReplyIsPending) {
    auto request = HttpRequest::Get(server.Base() + "/held");
    request->Send();
    const long long before = Clock::Main().FrameCount();
    PumpFor(0.2);
    EXPECT_FALSE(request->Done());
    EXPECT_GT(Clock::Main().FrameCount() - before, 10);
    Release();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    EXPECT_EQ(request->Body(), "late");
}

TEST_F(HttpClientTest, TimeoutEndsExchange) {
    auto request = HttpRequest::Get(server.Base() + "/held");
    request->SetTimeout(0.2);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::ConnectionError);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpClientTest, DestroyingRunningRequestOrItsTaskCancelsIt) {
    auto request = HttpRequest::Get(server.Base() + "/held");
    request->Send();
    EXPECT_EQ(HttpClient::Get().Running(), 1u);
    request.reset();
    EXPECT_EQ(HttpClient::Get().Running(), 0u);

    host->StartTask("Fetch", []() -> Task {
        auto r = HttpRequest::Get("http://127.0.0.1:1/never");
        r->SetTimeout(10);
        co_await r->Send();
    }());
    host->StopTask("Fetch");
    EXPECT_EQ(HttpClient::Get().Running(), 0u);
}

TEST_F(HttpClientTest, EscapedTextArrivesAsOnePathStepAndDecodes) {
    const std::string text = "a b/c?d&e=f%g+h 你好";
    const std::string escaped = HttpClient::Escape(text);
    EXPECT_EQ(escaped.find_first_of(" /?&=+"), std::string::npos);
    EXPECT_EQ(HttpClient::Unescape(escaped), text);
    auto request = HttpRequest::Get(server.Base() + "/echo/" + escaped);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(target, "/echo/" + escaped);
    EXPECT_EQ(request->Body(), text);
}

TEST(HttpEscape, Table) {
    struct Case {
        std::string plain, escaped;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"AZaz09-._~", "AZaz09-._~"}, Case{" ", "%20"}, Case{"/", "%2F"},
          Case{"中", "%E4%B8%AD"}, Case{std::string("\0x", 2), "%00x"}}) {
        EXPECT_EQ(HttpClient::Escape(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(HttpClient::Unescape(c.escaped), c.plain) << c.escaped;
    }
    EXPECT_EQ(HttpClient::Unescape("a+b%2"), "a+b%2");
}

}  // namespace
}  // namespace bix::test
