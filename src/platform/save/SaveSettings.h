#pragma once
// How the save store reaches one save: the file's name in the persistent data folder, whether
// the text is encrypted (and with which password), and whether reads and writes go straight
// to the file or to the in-memory copy of it.
#include <string>

namespace app {

enum class SaveEncryption { None, AES };
enum class SaveLocation { File, Cache };

struct SaveSettings {
    std::string path;  ///< relative to the persistent data folder; named by the caller
    SaveEncryption encryption = SaveEncryption::None;
    std::string password;
    SaveLocation location = SaveLocation::File;

    /// An independent copy (settings are plain values; the name matches the callers' use).
    SaveSettings Clone() const { return *this; }
};

}  // namespace app
