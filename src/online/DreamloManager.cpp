/*
 * Builds leaderboard requests by appending a code, a command and its arguments to the configured
 * base address. The public methods pass the finished tail to Request, which returns an unsent
 * request, or null when the base is empty, so callers must test the result before sending. Names
 * and texts pass through HttpClient::Escape because each fills one segment of the path; the codes
 * are inserted as given.
 */
#include "online/DreamloManager.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"

namespace app {
namespace {

// Null with one info line while no address is configured.
std::unique_ptr<HttpRequest> Request(const std::string& tail) {
    // The setting is asked for on each request instead of being held here.
    const std::string base = DreamloManager::url();
    if (base.empty()) {
        Log::Info("dreamlo_url is not set; no leaderboard request is made");
        return nullptr;
    }
    return HttpRequest::Get(base + tail);
}

std::string FormatWord(DataType dataType) {
    switch (dataType) {
        case DataType::Pipe:
            return "-pipe";
        case DataType::Json:
            return "-json";
    }
    // Reached only by a value outside the enum; the command is then plain "/add", as in
    // GetPrivateWebRequest.
    return "";
}

}  // namespace

std::string DreamloManager::url() {
    return Settings::GetString("dreamlo_url", "");
}

std::unique_ptr<HttpRequest> DreamloManager::GetWebRequestByName(const std::string& publicCode,
                                                                 const std::string& name) {
    return Request(publicCode + "/pipe-get/" + HttpClient::Escape(name));
}

std::unique_ptr<HttpRequest> DreamloManager::GetPrivateWebRequest(const std::string& privateCode,
                                                                  const std::string& name,
                                                                  int score,
                                                                  const std::string& text) {
    // The segments are positional: name, score, a fixed 0, then text.
    return Request(privateCode + "/add/" + HttpClient::Escape(name) + "/" + std::to_string(score) +
                   "/0/" + HttpClient::Escape(text));
}

std::unique_ptr<HttpRequest> DreamloManager::GetReturnedPrivateWebRequest(
    const std::string& privateCode, const std::string& name, int score, const std::string& text,
    DataType dataType) {
    return Request(privateCode + "/add" + FormatWord(dataType) + "/" + HttpClient::Escape(name) +
                   "/" + std::to_string(score) + "/0/" + HttpClient::Escape(text));
}

std::unique_ptr<HttpRequest> DreamloManager::GetPublicWebRequest(const std::string& publicCode,
                                                                 DataType dataType) {
    // An unknown type gives null without a log line, unlike the null for an empty base address.
    switch (dataType) {
        case DataType::Pipe:
            return Request(publicCode + "/pipe");
        case DataType::Json:
            return Request(publicCode + "/json");
    }
    return nullptr;
}

}  // namespace app
