// Decodes the chooser's pictures (each scene's cover: its ground and its first family's button)
// on the loading worker of a scene that holds the session controller, so that the chooser only
// uploads textures. A scene's own stickers are decoded when it opens: decoding all six scenes'
// art at start kept pictures in memory that most visits never show.
#include "catalogue/SceneCatalogue.h"
#include "platform/data/SceneLoading.h"
#include "session/CatalogueSprites.h"

namespace app {
namespace {

bool HoldsGameControl(const Json& j) {
    if (j.is_object()) {
        auto type = j.find("type");
        if (type != j.end() && type->is_string() && type->get<std::string>() == "GameControl")
            return true;
    }
    if (j.is_structured())
        for (const auto& e : j)
            if (HoldsGameControl(e)) return true;
    return false;
}

void Preload(const SpriteRef& picture) {
    if (!picture.Empty()) Sprite::Preload(picture.ref, OptionsOf(picture));
}

[[maybe_unused]] const bool registered = [] {
    SceneLoading::AddPreloader([](const Json& scene, const std::function<void(float)>& report) {
        if (!HoldsGameControl(scene)) return;
        const auto catalogue = LoadSceneDataList("SceneData");
        for (size_t i = 0; i < catalogue.size(); ++i) {
            const SceneData& s = *catalogue[i];
            Preload(s.background);
            if (!s.paintItemDatas.empty()) Preload(s.paintItemDatas[0].buttonImage);
            report(static_cast<float>(i + 1) / static_cast<float>(catalogue.size()));
        }
    });
    return true;
}();

}  // namespace
}  // namespace app
