/*
 * Places two kinds of screen-bound rectangles. RectFullScreen sizes itself in OnEnable from the
 * screen's pixels and its own world scale. FingerImage turns screen points into a position through
 * PlaceAt, which both Update (following the pointer) and the ShowDrag task use; with followPointer
 * on during a drag, both would move the same finger.
 */
#include "ui/widgets/RectFullScreen.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/ui/LayoutRect.h"
#include "tools/GameTools.h"
#include "ui/TagManager.h"

namespace app {

RUNTIME_COMPONENT(RectFullScreen) {}

RUNTIME_COMPONENT(FingerImage) {
    t.Field("fingerImage", &FingerImage::fingerImage);
    t.Field("isOnlyEditor", &FingerImage::isOnlyEditor);
    t.Field("followPointer", &FingerImage::followPointer);
    t.Field("canvasRoot", &FingerImage::canvasRoot);
}

void RectFullScreen::OnEnable() {
    auto* rect = GetComponent<LayoutRect>();
    if (!rect) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // The parents' scaling is divided out: a screen 1920 wide at a world scale of 1.5 gives 1280
    // units. A scale of zero on either axis has no valid size.
    const Vec3 scale = node().LossyScale();
    const Vec2 size{static_cast<float>(Screen::Width()) / scale.x,
                    static_cast<float>(Screen::Height()) / scale.y};
    rect->SetSizeDelta(size);
    if (Scene* scene = node().GetScene()) {
        const auto roots = scene->FindAllWithTag(TagManager::CanvasRoot);
        if (!roots.empty()) node().SetPosition(roots.front()->Position());
    }
    std::ostringstream line;
    line << "FullScreen: (" << size.x << ", " << size.y << ")";
    Log::Info(line.str());
}

// Added without a file's reference, it takes the image of its own node.
void FingerImage::Awake() {
    if (!fingerImage) fingerImage = GetComponent<ImageWidget>();
    // This removes the whole node that holds the image, not just the image; PlaceAt checks for a
    // node on its way out.
    if (isOnlyEditor && fingerImage) Destroy(fingerImage->GetNode());
}

void FingerImage::Update() {
    if (followPointer) PlaceAt(Input::PointerPosition());
}

// Inside a laid-out parent the finger is placed by its anchored position, measured against the
// parent's rectangle on the screen, so the tip lands on the screen point whatever the canvas's
// scale and render mode.
void FingerImage::PlaceAt(Vec2 screen) {
    ImageWidget* image = fingerImage.Get();
    if (!image || image->GetNode()->IsDestroying()) return;
    Node* finger = image->GetNode();
    auto* rect = finger->GetComponent<LayoutRect>();
    auto* parent = finger->Parent() ? finger->Parent()->GetComponent<LayoutRect>() : nullptr;
    if (rect && parent) {
        const Rect area = parent->ScreenRect();
        const Vec2 size = parent->Size();
        // A parent with no area on the screen cannot be divided by, so the world position below is
        // used instead.
        if (area.w > 0 && area.h > 0) {
            // The anchor's point on the screen. With area.x 100, area.w 400 and anchorMin.x 0.5 it
            // is at 300; a pointer at 350 is 50 pixels off, which in a parent 800 units wide
            // becomes 50 * 800 / 400 = 100 units.
            const Vec2 anchor(area.x + rect->anchorMin.x * area.w,
                              area.y + rect->anchorMin.y * area.h);
            rect->SetAnchoredPosition(
                {(screen.x - anchor.x) * size.x / area.w, (screen.y - anchor.y) * size.y / area.h});
            return;
        }
    }
    const int mode =
        canvasRoot ? static_cast<int>(canvasRoot->GetRenderMode()) : GameTools::kOverlay;
    finger->SetPosition(GameTools::ScreenToWorld({screen.x, screen.y, 0}, Camera::Main(), mode));
}

// Down with a small press, along the way eased at both ends, a moment still, then lifted.
Task FingerImage::ShowDrag(Vec2 from, Vec2 to, float seconds) {
    ImageWidget* image = fingerImage.Get();
    if (!image) co_return;
    Node* finger = image->GetNode();
    const Vec3 restScale = finger->LocalScale();
    showing_ = true;
    PlaceAt(from);
    finger->SetActive(true);
    constexpr float kPress = 0.3f, kRest = 0.35f;
    // Press and rest come out of the requested time: 2 seconds leave 1.35 for the way. A request
    // of 0.65 or less goes wholly to the way, with press and rest added on top.
    const float move = seconds > kPress + kRest ? seconds - kPress - kRest : seconds;
    float t = 0;
    // The image may be destroyed while the task waits for a frame, so the handle is tested before
    // `finger` is used again.
    while (t < kPress + move + kRest && fingerImage) {
        // Shrinks from 1.15 to 1 over the press; halfway, at 0.15 seconds, the factor is 1.075.
        const float press = t < kPress ? 1.15f - 0.15f * (t / kPress) : 1.0f;
        finger->SetLocalScale(restScale * press);
        // Stays 0 during the press, so the finger rests at `from`, and is held at 1 during the
        // rest, so it stays at `to`.
        const float k = t < kPress ? 0 : std::min(1.0f, (t - kPress) / move);
        PlaceAt(from + (to - from) * Evaluate(Ease::InOutCubic, k));
        co_await NextFrame();
        t += Clock::Main().DeltaTime();
    }
    if (!fingerImage) co_return;
    finger->SetLocalScale(restScale);
    finger->SetActive(false);
    showing_ = false;
}

}  // namespace app
