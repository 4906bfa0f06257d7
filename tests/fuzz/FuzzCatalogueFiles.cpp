// Any text as a catalogue file: either a ContentError or a record that the editor writes back
// as a file the game reads again to the same record.
#include "FuzzInput.h"
#include "catalogue/SceneDataJson.h"
#include "platform/data/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bix::OrderedJson doc = bix::OrderedJson::parse(text, nullptr, false);
    if (doc.is_discarded()) return 0;
    bix::SceneData scene;
    try {
        scene = bix::SceneDataFromJson(doc, "fuzz.json");
    } catch (const bix::ContentError&) {
        return 0;
    }
    const std::string written = bix::FormatCatalogueJson(bix::SceneDataToJson(scene));
    const bix::OrderedJson again = bix::OrderedJson::parse(written, nullptr, false);
    if (again.is_discarded()) std::abort();
    try {
        const bix::SceneData reread = bix::SceneDataFromJson(again, "fuzz.json");
        if (bix::FormatCatalogueJson(bix::SceneDataToJson(reread)) != written) std::abort();
    } catch (const bix::ContentError&) {
        std::abort();  // the editor wrote a file the game refuses
    }
    return 0;
}
