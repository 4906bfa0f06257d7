// Any bytes as settings.json or prefs.json: every key reads as a value or its default, and a
// change to the preferences writes a file that reads back with that change.
#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "platform/core/Settings.h"
#include "platform/storage/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = app::fuzz::Folder();
    const auto in = app::fuzz::Split(data, size);
    if (in.mode & 1) {
        app::fuzz::WriteFile(dir / "settings.json", in.rest);
        app::Settings::Reload();
        for (const char* key : {"save_password", "font_file", "presence_url", "a", ""}) {
            (void)app::Settings::GetString(key, "x");
            (void)app::Settings::GetInt(key, 7);
        }
        return 0;
    }
    // The store reads its file again only when the data folder changes: switch between two.
    static int turn = 0;
    const auto sub = dir / (++turn % 2 ? "a" : "b");
    app::fuzz::WriteFile(sub / "prefs.json", in.rest);
    app::Paths::SetPersistentData(sub);
    for (const char* key : {"a", "scene", ""}) {
        (void)app::Preferences::HasKey(key);
        (void)app::Preferences::GetInt(key);
        (void)app::Preferences::GetString(key);
    }
    // Bit 1: a change too (each one is written to disk at once, so not every run).
    if (in.mode & 2) {
        app::Preferences::SetInt("fuzz", 3);
        if (app::Preferences::GetInt("fuzz") != 3) std::abort();
    }
    return 0;
}
