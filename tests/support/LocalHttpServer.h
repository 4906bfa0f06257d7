#pragma once
// Test helpers for network code: an HTTP server on 127.0.0.1 at a free port, run on a thread
// of its own and stopped when the object goes, and a frame pump bounded in wall-clock time.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/runtime/Runtime.h"

namespace app::test {

class LocalHttpServer {
  public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    httplib::Server& Routes() { return server_; }
    /// Binds and starts serving; call after the routes are set.
    void Start() {
        server_.set_keep_alive_max_count(1);  // a kept-alive connection would hold Stop up
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it (bounded).
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

/// Runs frames that last no game time until `done` holds or `wallSeconds` have passed.
inline bool PumpUntil(const std::function<bool()>& done, double wallSeconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Runtime::Get().Frame(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Runs frames that last no game time for `wallSeconds` (to show that nothing happens).
inline void PumpFor(double wallSeconds) {
    PumpUntil([] { return false; }, wallSeconds);
}

}  // namespace app::test
