/*
 * Asks the server about a redeem code with one GET request for each call. Start has to run before
 * Check, since it settles the address and the application id that RunCheck puts into the request.
 */
#include "online/CheckPromocode.h"

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/LogQuote.h"

namespace app {

RUNTIME_COMPONENT(CheckPromocode) {
    t.Field("appId", &CheckPromocode::appId);
    t.Field("isTest", &CheckPromocode::isTest);
}

void CheckPromocode::Awake() {
    Instance = this;
}

void CheckPromocode::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void CheckPromocode::Start() {
    // The test address is taken before the check for an empty one, so the message covers both
    // cases.
    if (isTest) url = testUrl;
    if (url.empty()) Log::Info("presence_url is not set; redeem codes are not checked");
    // The product name is put in front here, once; the field holds only the last part until then.
    appId = TrimSpaces(std::string(kProductName) + "-" + appId);
}

void CheckPromocode::Check(const std::string& code,
                           std::function<void(const std::string&)> onGetData,
                           std::function<void()> onError) {
    if (url.empty()) {
        if (onError) onError();
        return;
    }
    StartTask("Check", RunCheck(code, std::move(onGetData), std::move(onError)));
}

Task CheckPromocode::RunCheck(std::string code, std::function<void(const std::string&)> onGetData,
                              std::function<void()> onError) {
    // Spaces around the typed code are dropped, then each part is escaped to stay a single piece
    // of the path.
    auto request = HttpRequest::Get(url + "/Promocode/Check/" + HttpClient::Escape(appId) + "/" +
                                    HttpClient::Escape(TrimSpaces(code)));
    co_await request->Send();
    const std::string& answer = request->Body();
    if (!request->Succeeded() || answer == "Error" || answer == "No Data") {
        Log::Info("Error: " + request->Error());
        if (onError) onError();
        co_return;
    }
    Log::Info("兑换码结果: " + QuoteForLog(answer));
    if (onGetData) onGetData(answer);
}

}  // namespace app
