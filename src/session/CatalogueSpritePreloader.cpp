// Decodes every picture of the scene catalogue on the loading worker of a scene that holds the
// session controller, so that the chooser and each scene load only upload textures.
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
            for (const PaintItemData& family : s.paintItemDatas) {
                Preload(family.buttonImage);
                for (const SpriteData& variant : family.spriteDatas) Preload(variant.sprite);
            }
            for (const StaticSpriteData& item : s.staticItems) {
                Preload(item.sprite);
                for (const SpriteRef& frame : item.frames) Preload(frame);
            }
            report(static_cast<float>(i + 1) / static_cast<float>(catalogue.size()));
        }
    });
    return true;
}();

}  // namespace
}  // namespace app
