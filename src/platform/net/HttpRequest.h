#pragma once
// One HTTP GET exchange run by libcurl's multi interface on the main loop. A task sends it and
// waits for it without blocking the frame:
//   auto request = HttpRequest::Get(address);
//   co_await request->Send();
//   if (request->Succeeded()) Use(request->Body()); else Log::Info("Error: " + request->Error());
// Destroying a request that is still running cancels it.
#include <memory>
#include <string>

#include "platform/tasks/Task.h"

namespace app {

class HttpRequest {
  public:
    enum class Result { NotSent, InProgress, Success, ConnectionError, ProtocolError };

    static std::unique_ptr<HttpRequest> Get(std::string url);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    /// Whole-exchange limit in seconds (default 30); set before Send.
    void SetTimeout(double seconds) { timeout_ = seconds; }

    /// Starts the exchange (once; later calls only wait) and gives a wait that ends with it.
    WaitCondition Send();
    bool Done() const { return result_ != Result::NotSent && result_ != Result::InProgress; }
    Result GetResult() const { return result_; }
    /// A reply arrived with a status below 400.
    bool Succeeded() const { return result_ == Result::Success; }
    /// The HTTP status of the reply, 0 when none arrived.
    long Status() const { return status_; }
    /// Why the exchange failed; empty on success. A reply past the size limit is a protocol
    /// error "reply larger than N bytes" with an empty body.
    const std::string& Error() const { return error_; }
    const std::string& Body() const { return body_; }

  private:
    friend class HttpClient;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void Finish(Result result, long status, std::string error);

    std::string url_, body_, error_;
    double timeout_ = 30;
    size_t maxReply_ = 0;
    bool overLimit_ = false;  // the body reached maxReply_ and the exchange was ended
    long status_ = 0;
    Result result_ = Result::NotSent;
    void* easy_ = nullptr;  // the CURL easy handle while the exchange runs
};

}  // namespace app
