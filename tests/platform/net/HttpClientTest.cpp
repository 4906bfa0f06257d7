/*
 * Runs HTTP requests against a server inside the test process and checks results, cancelling,
 * escaping and the limit on reply size. Routes are set up before the server starts; their handlers
 * run on the server's threads, so state shared with the test is guarded by a mutex. The test
 * thread sends a request and then keeps running frames until it is done, since replies are
 * delivered while frames run. Teardown first frees a handler that may still be waiting, then stops
 * the server, then the runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/scene/Component.h"
#include "platform/time/Clock.h"
#include "support/LocalHttpServer.h"
#include "support/TestRuntime.h"

namespace app::test {
namespace {

// An empty component, needed only because tasks are started on and owned by a component.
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
        // Holds its reply until Release is called, which lets a test keep a request pending for as
        // long as it needs. The five seconds bound the wait if nobody releases it. The predicate
        // covers both a release that came before the wait and a wakeup without cause.
        server.Routes().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Routes().Get(R"(/echo/(.*))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                std::lock_guard lock(mutex);
                                // Stores the request target as it was sent, still escaped, while
                                // the captured part of the path sent back has been decoded. The
                                // test compares both.
                                target = req.target;
                                res.set_content(req.matches[1].str(), "text/plain");
                            });
        // Hostile replies: an endless chunked body and a 10 GB announced length. Each stops
        // when the client hangs up, and after 256 MB at most so a client without a limit
        // fails its test instead of filling the memory.
        server.Routes().Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= kHostileBytes) return false;
                                                 return sink.write(Block().data(), Block().size());
                                             });
        });
        server.Routes().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // Announces 10 x 2^30 = 10737418240 bytes, so a client that looks at the length can
            // refuse before much of the body arrives.
            res.set_content_provider(size_t{10} << 30, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset >= kHostileBytes) return false;
                                         // The last piece may be shorter than a block, so no more
                                         // than the requested length is written.
                                         return sink.write(Block().data(),
                                                           std::min(length, Block().size()));
                                     });
        });

        server.Start();
        host = EmptyScene().CreateNode("Host")->AddComponent<TaskHost>();
    }
    void TearDown() override {
        // Must come before Stop: a handler still waiting in /held would otherwise keep its server
        // thread busy for up to five seconds.
        Release();
        server.Stop();
        TestRuntime::TearDown();
    }
    void Release() {
        // The flag changes under the mutex the handler waits with, so the change cannot slip in
        // between its check and its sleep and be missed.
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }

    // 256 x 2^20 = 268435456 bytes, which is 4096 of the blocks below.
    static constexpr size_t kHostileBytes = size_t{256} << 20;
    // Built on first use and then shared, so the handlers can send the same 64 KiB again and again
    // without making new strings.
    static const std::string& Block() {
        static const std::string block(64 * 1024, 'x');
        return block;
    }

    LocalHttpServer server;
    TaskHost* host = nullptr;
    // Guards release and target, which are used by both the test thread and the server's threads.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string target;
};

TEST_F(HttpClientTest, TaskAwaitsReplyWithStatusAndBody) {
    auto request = HttpRequest::Get(server.Base() + "/hello");
    bool resumed = false;
    // The pointers are passed as parameters and not captured. A coroutine copies its parameters
    // into its frame, but captures live in the lambda object, which is gone at the end of this
    // statement while the task is still waiting.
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
    // An error status is still a complete reply, so the status and body stay readable although the
    // request did not succeed.
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::ProtocolError);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 404);
    EXPECT_EQ(request->Error(), "HTTP error 404");
    EXPECT_EQ(request->Body(), "nothing here");
}

TEST_F(HttpClientTest, RefusedConnectionIsConnectionError) {
    // Starting and stopping a server yields an address on this machine where nothing listens any
    // more, without guessing at a free port.
    LocalHttpServer closed;
    closed.Start();
    const std::string base = closed.Base();
    closed.Stop();
    auto request = HttpRequest::Get(base + "/hello");
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::ConnectionError);
    // No reply arrived, so there is no status to report and it stays 0.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpClientTest, FramesRunWhileReplyIsPending) {
    auto request = HttpRequest::Get(server.Base() + "/held");
    request->Send();
    const long long before = Clock::Main().FrameCount();
    PumpFor(0.2);
    // This does not depend on timing: the handler cannot answer before Release.
    EXPECT_FALSE(request->Done());
    // More than ten frames in 0.2 seconds shows that waiting for the reply does not block the
    // frame loop.
    EXPECT_GT(Clock::Main().FrameCount() - before, 10);
    Release();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    EXPECT_EQ(request->Body(), "late");
}

TEST_F(HttpClientTest, TimeoutEndsExchange) {
    auto request = HttpRequest::Get(server.Base() + "/held");
    // Far shorter than the five seconds the handler may wait, so the error comes from the timeout
    // and not from a late reply.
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
    // No frame runs between the reset and this check: destroying the request takes it off the
    // running count at once.
    EXPECT_EQ(HttpClient::Get().Running(), 0u);

    // The coroutine owns the request as a local variable, so stopping the task destroys its frame
    // and the request with it. The long timeout keeps the request from ending by that route first.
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
    // None of the characters that would split the path, start a query or stand for a space may
    // remain unescaped.
    EXPECT_EQ(escaped.find_first_of(" /?&=+"), std::string::npos);
    EXPECT_EQ(HttpClient::Unescape(escaped), text);
    auto request = HttpRequest::Get(server.Base() + "/echo/" + escaped);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
    // The handler wrote target on a server thread, so reading it takes the same lock.
    std::lock_guard lock(mutex);
    EXPECT_EQ(target, "/echo/" + escaped);
    EXPECT_EQ(request->Body(), text);
}

TEST(HttpEscape, Table) {
    struct Case {
        std::string plain, escaped;
    };
    // Letters, digits and - . _ ~ pass unchanged; other bytes become % and two capital hex digits.
    // The Chinese character is three bytes in UTF-8 and so gives three groups. The last case
    // passes its length, because the string would otherwise end at its leading zero byte.
    for (const Case& c :
         {Case{"", ""}, Case{"AZaz09-._~", "AZaz09-._~"}, Case{" ", "%20"}, Case{"/", "%2F"},
          Case{"中", "%E4%B8%AD"}, Case{std::string("\0x", 2), "%00x"}}) {
        EXPECT_EQ(HttpClient::Escape(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(HttpClient::Unescape(c.escaped), c.plain) << c.escaped;
    }
    // A plus sign is not read as a space, and a percent sign without two digits after it is left
    // as it stands.
    EXPECT_EQ(HttpClient::Unescape("a+b%2"), "a+b%2");
}

TEST_F(HttpClientTest, HostileRepliesEndAtTheLimitWithoutLongFrames) {
    for (const char* path : {"/endless", "/huge"}) {
        auto request = HttpRequest::Get(server.Base() + path);
        request->Send();
        // The longest single frame is kept, since an average would hide one long stall.
        std::chrono::duration<double> longest{0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->Done() && std::chrono::steady_clock::now() < end) {
            const auto start = std::chrono::steady_clock::now();
            // Frames are run by hand so that each can be timed alone; the sleep comes after the
            // measurement and does not count.
            Runtime::Get().Frame(0.0);
            longest = std::max<std::chrono::duration<double>>(
                longest, std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request->Done()) << path;
        EXPECT_EQ(request->GetResult(), HttpRequest::Result::ProtocolError) << path;
        // 1048576 bytes is 1 MiB, the limit in force when no setting is made, and far below what
        // either route is ready to send.
        EXPECT_EQ(request->Error(), "reply larger than 1048576 bytes") << path;
        EXPECT_TRUE(request->Body().empty()) << path << ": " << request->Body().size() << " bytes";
        EXPECT_LT(longest.count(), 0.050) << path;
        EXPECT_EQ(HttpClient::Get().Running(), 0u);
    }
}

// "hello world" is 11 bytes: a limit of 11 lets it through and 10 refuses it, so the limit itself
// is still allowed. The setting is changed between requests and applies to the next one.
TEST_F(HttpClientTest, ReplyLimitIsASetting) {
    struct Case {
        const char* limit;
        HttpRequest::Result result;
        const char* error;
    };
    for (const Case& c :
         {Case{"11", HttpRequest::Result::Success, ""},
          Case{"10", HttpRequest::Result::ProtocolError, "reply larger than 10 bytes"}}) {
        Settings::Set("http_max_reply_bytes", c.limit);
        auto request = HttpRequest::Get(server.Base() + "/hello");
        request->Send();
        ASSERT_TRUE(PumpUntil([&] { return request->Done(); }));
        EXPECT_EQ(request->GetResult(), c.result) << c.limit;
        EXPECT_EQ(request->Error(), c.error) << c.limit;
    }
}

}  // namespace
}  // namespace app::test
