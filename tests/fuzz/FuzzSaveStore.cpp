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
void LoadAs(const char* key, const bix::SaveSettings& settings) {
    try {
        (void)bix::SaveStore::Load<T>(key, T{}, settings);
    } catch (const bix::SaveStoreError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = bix::fuzz::Split(data, size);
    bix::fuzz::WriteFile(bix::fuzz::Folder() / "Fuzz.gsv", in.rest);
    bix::SaveSettings settings{.path = "Fuzz.gsv"};
    // Bit 0: encrypted; bit 1: through the in-memory copy, as the game reads it at start-up.
    if (in.mode & 1) {
        settings.encryption = bix::SaveEncryption::AES;
        settings.password = "TwgHbnRe";
    }
    if (in.mode & 2) {
        settings.location = bix::SaveLocation::Cache;
        try {
            bix::SaveStore::LoadIntoCache(settings);
        } catch (const bix::SaveStoreError&) {
            bix::SaveStore::ClearCache();
            return 0;
        }
    }
    try {
        (void)bix::SaveStore::KeyExists("PlayerData", settings);
        (void)bix::SaveStore::PlainText(settings);
    } catch (const bix::SaveStoreError&) {
    }
    LoadAs<bix::OverrideGameData>("OverrideGameData", settings);
    LoadAs<bix::ApplicationData>("AppData", settings);
    LoadAs<bix::PlayerData>("PlayerData", settings);
    LoadAs<bix::Guide>("Guide", settings);
    LoadAs<std::map<int, bix::PaintSceneData>>("PaintSceneData", settings);
    bix::SaveStore::ClearCache();
    return 0;
}
