// Any bytes as the save file, plain or under the default password, read through the store the
// way the game reads its progress: either the records or a SaveStoreError, never a crash.
#include <map>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "catalogue/ApplicationData.h"
#include "catalogue/Guide.h"
#include "catalogue/OverrideGameData.h"
#include "catalogue/PaintSceneData.h"
#include "catalogue/PlayerData.h"
#include "platform/save/SaveStore.h"

namespace {

template <class T>
void LoadAs(const char* key, const app::SaveSettings& settings) {
    try {
        (void)app::SaveStore::Load<T>(key, T{}, settings);
    } catch (const app::SaveStoreError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = app::fuzz::Split(data, size);
    app::fuzz::WriteFile(app::fuzz::Folder() / "Fuzz.gsv", in.rest);
    app::SaveSettings settings{.path = "Fuzz.gsv"};
    // Bit 0: encrypted; bit 1: through the in-memory copy, as the game reads it at start-up.
    if (in.mode & 1) {
        settings.encryption = app::SaveEncryption::AES;
        settings.password = "TwgHbnRe";
    }
    if (in.mode & 2) {
        settings.location = app::SaveLocation::Cache;
        try {
            app::SaveStore::LoadIntoCache(settings);
        } catch (const app::SaveStoreError&) {
            app::SaveStore::ClearCache();
            return 0;
        }
    }
    try {
        (void)app::SaveStore::KeyExists("PlayerData", settings);
        (void)app::SaveStore::PlainText(settings);
    } catch (const app::SaveStoreError&) {
    }
    LoadAs<app::OverrideGameData>("OverrideGameData", settings);
    LoadAs<app::ApplicationData>("AppData", settings);
    LoadAs<app::PlayerData>("PlayerData", settings);
    LoadAs<app::Guide>("Guide", settings);
    LoadAs<std::map<int, app::PaintSceneData>>("PaintSceneData", settings);
    app::SaveStore::ClearCache();
    return 0;
}
