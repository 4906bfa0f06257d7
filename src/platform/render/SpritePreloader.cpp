// Decodes the sprites a scene names on the loading worker, so that activating the scene only
// uploads textures. Templates the scene uses are searched too.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneLoading.h"
#include "platform/render/Sprite.h"

namespace app {
namespace {

struct Wanted {
    std::string reference;
    SpriteOptions options;
};

// Walks the JSON depth first. `templates` holds the names already entered, so a template used many
// times, or one that contains itself, is searched once; sprites are not deduplicated.
void Collect(const Json& j, std::vector<Wanted>& out, std::set<std::string>& templates) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (Sprite::IsReference(s)) out.push_back({s, {}});
        return;
    }
    if (j.is_object()) {
        Wanted w;
        // A parsed sprite object is taken whole, so its "path" string is not collected a second
        // time without its options. One that fails to parse is searched like any other object.
        if ((j.contains("path") || j.contains("emoji")) &&
            ParseSpriteReference(j, w.reference, w.options) && Sprite::IsReference(w.reference)) {
            out.push_back(w);
            return;
        }
        if (auto t = j.find("template");
            t != j.end() && t->is_string() && templates.insert(t->get<std::string>()).second) {
            // A template that fails to load loses only its own sprites: the walk goes on, and its
            // name stays in the set, so it is not tried again.
            try {
                Collect(*Template::Load(t->get<std::string>()).doc, out, templates);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
    }
    if (j.is_structured())
        for (const auto& e : j) Collect(e, out, templates);
}

[[maybe_unused]] const bool registered = [] {
    SceneLoading::AddPreloader([](const Json& scene, const std::function<void(float)>& report) {
        std::vector<Wanted> wanted;
        std::set<std::string> templates;
        Collect(scene, wanted, templates);
        for (size_t i = 0; i < wanted.size(); ++i) {
            Sprite::Preload(wanted[i].reference, wanted[i].options);
            // Counts from 1 so that the last report is exactly 1: four sprites give 0.25, 0.5,
            // 0.75, 1. With no sprites nothing is reported.
            report(static_cast<float>(i + 1) / static_cast<float>(wanted.size()));
        }
    });
    return true;
}();

}  // namespace
}  // namespace app
