/*
 * Keeps the enabled cameras in one shared list and converts points between screen, viewport and
 * world. A camera joins the list when enabled and leaves it when disabled, so the list runs in
 * order of enabling, which decides Main(). World conversions go through WorldView(), screen ones
 * through the current screen size, and nothing is cached between calls.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"

namespace app {
namespace {
std::vector<Camera*>& Cameras() {
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}
}  // namespace

RUNTIME_COMPONENT(Camera) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main() {
    for (Camera* c : Cameras())
        if (c->node().Tag() == "MainCamera") return c;
    // Null only while no camera is enabled.
    return Cameras().empty() ? nullptr : Cameras().front();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
    Node::MarkVisualChange();
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
    Node::MarkVisualChange();
}

void Camera::SetOrthographicSize(float size) {
    // Writing the public field directly skips both this range check and the change mark below.
    if (size == orthographicSize || size <= 0) return;
    orthographicSize = size;
    Node::MarkVisualChange();
}

void Camera::SetBackgroundColor(Color c) {
    if (c == backgroundColor) return;
    backgroundColor = c;
    Node::MarkVisualChange();
}

Vec2 Camera::Center() const {
    // Without a node the view is centred on the world origin.
    return GetNode() ? node().Position().xy() : Vec2{};
}

float Camera::PixelsPerUnit() const {
    // A 1080 pixel high screen at size 5 gives 108. The lower bound avoids dividing by zero, as
    // the field can be set unchecked.
    return static_cast<float>(Screen::Height()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Rect Camera::WorldView() const {
    const float h = 2 * orthographicSize;
    // At 1920 x 1080 and size 5 the view is 10 units high and about 17.78 wide.
    const float w = h * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    const Vec2 c = Center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Rect v = WorldView();
    return {(world.x - v.x) / v.w, (world.y - v.y) / v.h, world.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Rect v = WorldView();
    return {v.x + viewport.x * v.w, v.y + viewport.y * v.h, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(Screen::Width()),
            screen.y / static_cast<float>(Screen::Height()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(Screen::Width()),
            viewport.y * static_cast<float>(Screen::Height()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace app
