#include "session/ScreenBackground.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "tools/GameTools.h"

namespace app {

namespace {

// The least scale at which [at + scale * from, at + scale * to] reaches over [low, high].
float ScaleToReach(float at, float from, float to, float low, float high) {
    float s = 0;
    if (from < 0) s = std::max(s, (low - at) / from);
    if (to > 0) s = std::max(s, (high - at) / to);
    return s;
}

}  // namespace

void ScreenBackground::Update() {
    const SpriteView* view = GetComponent<SpriteView>();
    const Camera* camera = Camera::Main();
    if (!view || !view->sprite || !camera) return;
    const Rect b = view->sprite.LocalBounds();
    const Rect v = camera->WorldView();
    const Vec3 at = node().Position();
    const float scale = std::max({1.0f, ScaleToReach(at.x, b.x, b.x + b.w, v.x, v.x + v.w),
                                  ScaleToReach(at.y, b.y, b.y + b.h, v.y, v.y + v.h)});
    if (node().LocalScale().x != scale) node().SetLocalScale({scale, scale, 1});
}

void ScreenBackground::OnPressBegin(const PointerEvent&) {
    if (GameTools::IsPointerOverUI("Default")) return;
    if (GameControl* gc = GameControl::Instance.Get()) {
        gc->SetSelectedPaintItem(nullptr);
        // The fresh sticker of the last button press stays: only presses on source buttons
        // one after another flip through its variants.
        gc->curPaintItem.Reset();
    }
    PaintItem::HideAllOrder();
}

RUNTIME_COMPONENT(ScreenBackground) {}

}  // namespace app
