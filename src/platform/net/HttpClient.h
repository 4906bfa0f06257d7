#pragma once
// The runtime's HTTP client: one libcurl multi handle, driven once per frame on the main
// thread (Poll is called by the HTTP runtime system after tasks, tweens and timers). Requests
// are HttpRequest objects; this class only runs them. Every reply is limited to the setting
// "http_max_reply_bytes" (1 MB): a longer one ends the exchange as a protocol error.
#include <string>
#include <string_view>
#include <unordered_map>

namespace app {

class HttpRequest;

class HttpClient {
  public:
    static HttpClient& Get();
    ~HttpClient();

    /// Advances every running exchange without waiting and finishes those that ended.
    void Poll();
    /// Cancels every running exchange; each ends as a connection error "aborted".
    void AbortAll();
    size_t Running() const { return running_.size(); }

    /// Percent-encodes every byte except letters, digits and "-._~" (libcurl's escaping).
    static std::string Escape(std::string_view text);
    /// Decodes %XX sequences (the inverse of Escape; "+" stays "+").
    static std::string Unescape(std::string_view text);

  private:
    friend class HttpRequest;
    HttpClient();
    void Start(HttpRequest& request);
    void Cancel(HttpRequest& request);
    static size_t Receive(char* data, size_t size, size_t count, void* request);

    void* multi_ = nullptr;
    std::unordered_map<void*, HttpRequest*> running_;  // easy handle -> request
};

}  // namespace app
