/*
 * Covers the request's side of an exchange: sending it once, waiting for its result and cancelling
 * it on destruction.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/HttpClient.h"

namespace app {

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::unique_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

HttpRequest::~HttpRequest() {
    // The client and libcurl still hold pointers to this object while easy_ is set.
    if (easy_) HttpClient::Get().Cancel(*this);
}

WaitCondition HttpRequest::Send() {
    if (result_ == Result::NotSent) HttpClient::Get().Start(*this);
    // The wait captures `this`, so the request must outlive it.
    return WaitUntil([this] { return Done(); });
}

void HttpRequest::Finish(Result result, long status, std::string error) {
    result_ = result;
    status_ = status;
    error_ = std::move(error);
}

}  // namespace app
