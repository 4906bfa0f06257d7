// URL escaping of the HTTP client, apart from the transfers so that parsers can use it alone.
#include <curl/curl.h>

#include "platform/net/HttpClient.h"

namespace app {
namespace {

struct CurlText {
    char* text;
    ~CurlText() { curl_free(text); }
};

}  // namespace

std::string HttpClient::Escape(std::string_view text) {
    if (text.empty()) return {};
    CurlText escaped{curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))};
    return escaped.text ? std::string(escaped.text) : std::string();
}

std::string HttpClient::Unescape(std::string_view text) {
    if (text.empty()) return {};
    int length = 0;
    CurlText plain{
        curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length)};
    return plain.text ? std::string(plain.text, static_cast<size_t>(length)) : std::string();
}

}  // namespace app
