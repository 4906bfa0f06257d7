/*
 * Maps between canvas units, the space its nodes live in and screen pixels, and keeps the list of
 * enabled canvases for drawing. ScaleFactor is the base: CanvasSize divides the screen by it and
 * PlaceRoot writes it into the root node's scale. Enabling registers the canvas and places it at
 * once; after a change of screen size PlaceRoot must run again, as the node keeps the old values
 * until then.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"

namespace app {
namespace {
unsigned long long nextSerial = 1;
std::vector<Canvas*>& Canvases() {
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* list = new std::vector<Canvas*>;
    return *list;
}
}  // namespace

RUNTIME_COMPONENT(Canvas) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("camera", &Canvas::camera);
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("scaleWithScreen", &Canvas::scaleWithScreen);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

Canvas::Canvas() : serial_(nextSerial++) {}

void Canvas::Awake() {
    // CanvasSize reads this rectangle in world mode and reports a zero size without it.
    if (!GetComponent<LayoutRect>()) node().AddComponent<LayoutRect>();
}

void Canvas::OnEnable() {
    Canvases().push_back(this);
    PlaceRoot();
    Node::MarkVisualChange();
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
    Node::MarkVisualChange();
}

// Returns a copy, so sorting leaves the registration list alone. Equal sortOrder falls back to
// creation order, which disabling and enabling again does not change.
std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> out = Canvases();
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial_ < b->serial_;
    });
    return out;
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode) return;
    renderMode = mode;
    // Going to world mode moves nothing here: PlaceRoot returns early and the node keeps its last
    // placement.
    PlaceRoot();
    Node::MarkVisualChange();
}

float Canvas::ScaleFactor() const {
    if (!scaleWithScreen || renderMode == World || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
    // height give 1 at match 0.5, where a plain average would give 1.25. A 3840x1080 screen
    // against 1920x1080 gives about 1.41.
    const float lw = std::log(w / referenceResolution.x), lh = std::log(h / referenceResolution.y);
    return std::exp(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::CanvasSize() const {
    if (renderMode == World) {
        const LayoutRect* r = GetComponent<LayoutRect>();
        return r ? r->sizeDelta : Vec2{};
    }
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

const Camera* Canvas::ViewCamera() const {
    return camera ? camera.Get() : Camera::Main();
}

// Overlay positions are pixels already. In the other modes the point passes through the camera, or
// comes back unchanged when there is none; FromScreen mirrors both cases.
Vec2 Canvas::ToScreen(Vec3 p) const {
    if (renderMode == Overlay) return p.xy();
    const Camera* cam = ViewCamera();
    return cam ? cam->WorldToScreenPoint(p).xy() : p.xy();
}

Vec2 Canvas::FromScreen(Vec2 screen) const {
    if (renderMode == Overlay) return screen;
    const Camera* cam = ViewCamera();
    return cam ? cam->ScreenToWorldPoint(Vec3(screen)).xy() : screen;
}

float Canvas::PixelsPerUnit() const {
    if (renderMode == Overlay) return 1;
    const Camera* cam = ViewCamera();
    return cam ? cam->PixelsPerUnit() : 1;
}

void Canvas::PlaceRoot() {
    if (!GetNode() || renderMode == World) return;
    const float s = ScaleFactor();
    if (renderMode == Overlay) {
        node().SetPosition(
            {static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2, 0});
        node().SetLocalScale({s, s, 1});
    } else if (const Camera* cam = ViewCamera()) {
        const Rect view = cam->WorldView();
        node().SetPosition({view.x + view.w / 2, view.y + view.h / 2, 0});
        // Canvas units become pixels by s, then world units by the camera: s = 1.5 at 100 pixels
        // per unit gives 0.015.
        const float unit = s / cam->PixelsPerUnit();
        node().SetLocalScale({unit, unit, 1});
    }
    node().SetRotation(0);
}

}  // namespace app
