#pragma once
// One catalogue file opened for editing: read, turned into its record, written back in place in
// the catalogue layout, and only when its text changes.
#include <filesystem>
#include <string>

#include "catalogue/SceneData.h"

namespace app::edit {

struct CatalogueFile {
    std::filesystem::path path;
    std::string text;  ///< as read
    SceneData scene;

    /// Reads and parses the file; a missing or malformed one throws ContentError naming the
    /// file and the line and column or the field.
    static CatalogueFile Open(const std::filesystem::path& path);
    /// The record in the catalogue layout.
    std::string Formatted() const;
    /// Writes the record back (through a temporary file beside it) when its text differs from
    /// what was read. True when the file changed.
    bool Save();
};

}  // namespace app::edit
