/*
 * Runs HTTP exchanges on one libcurl multi handle. Start sets up an easy handle and lists it in
 * `running_`, Poll moves the data and turns finished transfers into results, and Receive collects
 * the body under the size limit. Each exchange leaves through Cancel, which frees its handle, and
 * when it ended by itself or by AbortAll, Finish then records the outcome.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/net/HttpRequest.h"

namespace app {
namespace {

constexpr int kDefaultMaxReplyBytes = 1 << 20;

std::string TooLarge(size_t limit) {
    return "reply larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

// Called by libcurl for each piece of the body. The body never grows past maxReply_, so the
// subtraction cannot wrap: with a limit of 100 and 90 bytes held, 10 more fit and 11 are refused.
size_t HttpClient::Receive(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<HttpRequest*>(user);
    const size_t n = size * count;
    // Returning short makes libcurl end the exchange with a write error at once.
    if (n > request.maxReply_ - request.body_.size()) {
        // Lets Poll tell this case from other write errors.
        request.overLimit_ = true;
        return 0;
    }
    request.body_.append(data, n);
    return n;
}

HttpClient& HttpClient::Get() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The easy handles must leave the multi handle before it is cleaned up.
    AbortAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Start(HttpRequest& request) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        // Finishing at once lets a task waiting on the request go on.
        request.Finish(HttpRequest::Result::ConnectionError, 0, "cannot start a transfer");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // libcurl takes whole milliseconds: 30 seconds become 30000.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout_ * 1000));
    // A hostile server may announce or stream any amount: a reply past the limit is refused,
    // by its announced length before the body, otherwise when the body reaches the limit.
    request.maxReply_ = static_cast<size_t>(
        std::max(0, Settings::GetInt("http_max_reply_bytes", kDefaultMaxReplyBytes)));
    request.overLimit_ = false;
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReply_));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    // libcurl keeps this address, so the request must stay alive and in place until Cancel.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    request.body_.clear();
    request.easy_ = easy;
    request.result_ = HttpRequest::Result::InProgress;
    running_[easy] = &request;
    // Only queues the transfer; data moves in Poll.
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
}

// Needs a request whose easy_ is set. The handle is taken off the multi handle before it is freed,
// the order libcurl requires.
void HttpClient::Cancel(HttpRequest& request) {
    auto* easy = static_cast<CURL*>(request.easy_);
    running_.erase(easy);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    request.easy_ = nullptr;
}

void HttpClient::Poll() {
    if (running_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = running_.find(msg->easy_handle);
        if (it == running_.end()) continue;
        HttpRequest& request = *it->second;
        // Result and status are copied out first, because `msg` and the handle are no longer valid
        // after Cancel.
        const CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        Cancel(request);  // frees the handle; the request keeps its body
        // Tested before the general failure, as a body cut off by Receive would otherwise be
        // reported as a connection error.
        if (code == CURLE_FILESIZE_EXCEEDED || request.overLimit_) {
            request.body_.clear();
            request.body_.shrink_to_fit();
            request.Finish(HttpRequest::Result::ProtocolError, status, TooLarge(request.maxReply_));
        } else if (code != CURLE_OK)
            request.Finish(HttpRequest::Result::ConnectionError, status, curl_easy_strerror(code));
        else if (status >= 400)
            request.Finish(HttpRequest::Result::ProtocolError, status,
                           "HTTP error " + std::to_string(status));
        else
            request.Finish(HttpRequest::Result::Success, status, "");
    }
}

void HttpClient::AbortAll() {
    // Collected first because Cancel erases from `running_`, which would break a loop over it.
    std::vector<HttpRequest*> requests;
    for (auto& [easy, request] : running_) requests.push_back(request);
    for (HttpRequest* request : requests) {
        Cancel(*request);
        request->Finish(HttpRequest::Result::ConnectionError, 0, "aborted");
    }
}

}  // namespace app
