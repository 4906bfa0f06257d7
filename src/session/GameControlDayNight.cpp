// GameControl: day and night in a scene with a sky. The button tints the ground and the
// decorations to a night blue over a short tween and shows each decoration's night picture (the
// sun becomes the moon); pressed again, the day comes back. Stickers keep their colours, so a
// child still finds every one of them.
#include "platform/render/SpriteView.h"
#include "platform/tween/TweenManager.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "tools/GameTools.h"
#include "ui/AnimatedButton.h"

namespace app {

namespace {

constexpr Color kNightTint{0.42f, 0.48f, 0.78f, 1};
constexpr float kTintTime = 0.6f;

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void GameControl::WireDayNight() {
    Wire(dayNightButton, [this] { SetNight(!isNight_); });
}

void GameControl::PrepareSky(const SceneData& scene) {
    isNight_ = false;
    skyDecorations_.clear();
    if (background) background->SetColor(Color::White());
    if (dayNightButton) GameTools::SetObjActive(dayNightButton->GetNode(), scene.sky);
}

void GameControl::AddSkyDecoration(Node* decoration, const StaticSpriteData& item) {
    if (SpriteView* view = decoration->GetComponent<SpriteView>())
        skyDecorations_.push_back({Handle<SpriteView>(view), item.sprite, item.night});
}

void GameControl::SetNight(bool night) {
    if (curSceneIndex < 0 || curSceneIndex >= static_cast<int>(sceneDataList.size())) return;
    if (!sceneDataList[static_cast<size_t>(curSceneIndex)]->sky || night == isNight_) return;
    isNight_ = night;
    std::vector<Handle<SpriteView>> tinted;
    if (background) tinted.push_back(background);
    for (const SkyDecoration& d : skyDecorations_) {
        SpriteView* view = d.view.Get();
        if (!view) continue;
        if (d.night.Empty()) {
            tinted.push_back(d.view);
        } else {
            // A night picture shines by itself: the moon is not dimmed.
            view->SetSprite(SpriteOf(night ? d.night : d.day));
            view->SetColor(Color::White());
        }
    }
    const Color from = night ? Color::White() : kNightTint,
                to = night ? kNightTint : Color::White();
    TweenFloat(this, 0, 1, kTintTime, [tinted, from, to](float t) {
        for (const Handle<SpriteView>& h : tinted)
            if (SpriteView* v = h.Get()) v->SetColor(Mix(from, to, t));
    });
}

}  // namespace app
