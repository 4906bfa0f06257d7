/*
 * Maps the kind of a journal entry to the function that builds it again.
 */
#include "session/edits/EditReader.h"

#include <map>

#include "platform/core/Log.h"

namespace app {
namespace {

// The map is built on first use, so static initialisers in other files can register in whatever
// order they run.
std::map<std::string, EditReader>& Readers() {
    static std::map<std::string, EditReader> readers;
    return readers;
}

}  // namespace

bool RegisterEditReader(const std::string& kind, EditReader reader) {
    Readers()[kind] = std::move(reader);
    return true;
}

std::unique_ptr<Edit> ReadEdit(GameControl& gc, const nlohmann::json& entry) {
    try {
        const auto reader = Readers().find(entry.at("edit").get<std::string>());
        if (reader == Readers().end()) {
            Log::Error("A journal entry of an unknown kind is skipped: " + entry.dump());
            return nullptr;
        }
        return reader->second(gc, entry);
    } catch (const nlohmann::json::exception& e) {
        // Covers JSON errors such as a missing key or a wrong type; other exceptions pass through.
        Log::Error("A journal entry that cannot be read is skipped: " + std::string(e.what()));
        return nullptr;
    }
}

}  // namespace app
