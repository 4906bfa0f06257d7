/*
 * Reads a catalogue file into a record and writes it back. Open keeps the exact text beside the
 * parsed scene; Save formats the scene again and compares the two to decide whether to write.
 * Failures to read, parse or write come out as ContentError.
 */
#include "CatalogueFile.h"

#include <fstream>
#include <sstream>

#include "catalogue/SceneDataJson.h"
#include "platform/data/SceneFile.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveStoreError.h"

namespace app::edit {
namespace {

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

CatalogueFile CatalogueFile::Open(const std::filesystem::path& path) {
    CatalogueFile f;
    f.path = path;
    // Binary mode keeps line endings as they are, so that Save compares the real bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": cannot be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    f.text = buffer.str();
    OrderedJson doc;
    try {
        doc = OrderedJson::parse(f.text);
    } catch (const OrderedJson::parse_error& e) {
        // The library's text is "[json...] parse error at line L, column C: what"; keep "what".
        std::string what = e.what();
        const size_t colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        throw ContentError(path.string() + ": " + LineAndColumn(f.text, e.byte) + ": " + what);
    }
    f.scene = SceneDataFromJson(doc, path.string());
    return f;
}

std::string CatalogueFile::Formatted() const {
    return FormatCatalogueJson(SceneDataToJson(scene));
}

bool CatalogueFile::Save() {
    const std::string out = Formatted();
    if (out == text) return false;
    try {
        SafeFile::Write(path, out);
    } catch (const SaveStoreError& e) {
        throw ContentError(e.what());
    }
    // Updated only after the write succeeded: after a failure the texts still differ and another
    // Save tries again.
    text = out;
    return true;
}

}  // namespace app::edit
