// Any bytes in place of the save's text (plain, or inside an envelope under the game's default
// password) either read as the saved records or raise an exception the store turns into a
// failed load; nothing crashes or reads out of bounds.
#include <map>

#include "FuzzInput.h"
#include "catalogue/ApplicationData.h"
#include "catalogue/Guide.h"
#include "catalogue/OverrideGameData.h"
#include "catalogue/PaintSceneData.h"
#include "catalogue/PlayerData.h"
#include "platform/save/SaveCrypto.h"
#include "platform/save/SaveStoreError.h"

namespace {

template <class T>
void ReadAs(const app::SaveJson& doc, const char* key) {
    if (!doc.is_object() || !doc.contains(key)) return;
    try {
        (void)app::SaveType<T>::Read(
            doc[key].is_object() && doc[key].contains("value") ? doc[key]["value"] : doc[key]);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto in = app::fuzz::Split(data, size);
    std::string text = in.rest;
    if (in.mode & 1) {
        try {
            // Bit 0: the rest is the plain text, sealed first so that the reader opens it.
            text = app::SaveCrypto::Decrypt(app::SaveCrypto::Encrypt(text, "TwgHbnRe"), "TwgHbnRe");
        } catch (const app::SaveStoreError&) {
            return 0;
        }
    }
    const app::SaveJson doc = app::SaveJson::parse(text, nullptr, false);
    if (doc.is_discarded()) return 0;
    ReadAs<app::OverrideGameData>(doc, "OverrideGameData");
    ReadAs<app::ApplicationData>(doc, "AppData");
    ReadAs<app::PlayerData>(doc, "PlayerData");
    ReadAs<app::Guide>(doc, "Guide");
    ReadAs<std::map<int, app::PaintSceneData>>(doc, "PaintSceneData");
    try {
        (void)app::SaveCrypto::Decrypt(in.rest, "TwgHbnRe");
    } catch (const app::SaveStoreError&) {
    }
    return 0;
}
