// Any text as a catalogue file: either a ContentError or a record that the editor writes back
// as a file the game reads again to the same record.
#include "FuzzInput.h"
#include "catalogue/SceneDataJson.h"
#include "platform/data/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::OrderedJson doc = app::OrderedJson::parse(text, nullptr, false);
    if (doc.is_discarded()) return 0;
    app::SceneData scene;
    try {
        scene = app::SceneDataFromJson(doc, "fuzz.json");
    } catch (const app::ContentError&) {
        return 0;
    }
    const std::string written = app::FormatCatalogueJson(app::SceneDataToJson(scene));
    const app::OrderedJson again = app::OrderedJson::parse(written, nullptr, false);
    if (again.is_discarded()) std::abort();
    try {
        const app::SceneData reread = app::SceneDataFromJson(again, "fuzz.json");
        if (app::FormatCatalogueJson(app::SceneDataToJson(reread)) != written) std::abort();
    } catch (const app::ContentError&) {
        std::abort();  // the editor wrote a file the game refuses
    }
    return 0;
}
