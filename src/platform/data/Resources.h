#pragma once
// Resource folders: every JSON file of assets/Resources/<folder>/ loaded as one list, in file
// name order ("00-intro.json" before "01-garden.json"), so a file's place in the list is fixed.
#include <string>
#include <vector>

#include "platform/data/FieldIO.h"

namespace app {

struct ResourceFile {
    std::string fileName;  ///< "00-intro.json"
    std::string path;      ///< full path, for messages
    Json doc;              ///< null when the file cannot be read
    std::string error;     ///< why it cannot be read (ContentError text); empty when read
};

class Resources {
  public:
    /// The files of the folder in name order; a malformed file keeps its place with its error.
    static std::vector<ResourceFile> LoadAll(const std::string& folder);
};

}  // namespace app
