#pragma once
// Entries read back from the journal on disk. Each entry type registers, in its own file, how
// it is made again from its line and the picture as it is right before the command, so that a
// replay of the journal knows no kinds: a new entry type replays once it registers a reader.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "session/edits/Edit.h"

namespace app {

using EditReader = std::function<std::unique_ptr<Edit>(GameControl&, const nlohmann::json&)>;

/// Registers the reader of the entries whose "edit" is `kind`; true, for a static initialiser.
bool RegisterEditReader(const std::string& kind, EditReader reader);
/// The entry of one journal object ({"edit": kind, ...}) as of the picture now; null for a kind
/// that no file registered or a line its reader cannot understand.
std::unique_ptr<Edit> ReadEdit(GameControl& gc, const nlohmann::json& entry);

}  // namespace app
