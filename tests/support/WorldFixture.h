#pragma once
// A headless runtime with a main camera of size 5 at the origin (72 screen pixels per world
// unit at 1280x720, the centre of the screen at world (0, 0)) and helpers to place sprites.
#include "platform/input/BoxHitShape.h"
#include "platform/input/PolygonHitShape.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"

namespace app::test {

/// A node of `scene` at `at` with a sprite view of `reference` drawn at `order`.
inline SpriteView* PlaceSprite(Scene& scene, const std::string& name, const std::string& reference,
                               Vec2 at, int order = 0) {
    Node* n = scene.CreateNode(name);
    n->SetPosition(Vec3(at));
    auto* sv = n->AddComponent<SpriteView>();
    sv->SetSprite(Sprite::Load(reference));
    sv->SetDrawOrder(order);
    return sv;
}

class WorldFixture : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        Node* cam = EmptyScene().CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 0, 1});
    }

    static std::string Art(const std::string& file) { return Fixture("render/" + file).string(); }

    SpriteView* Place(const std::string& name, const std::string& reference, Vec2 at,
                      int order = 0) {
        return PlaceSprite(EmptyScene(), name, reference, at, order);
    }

    Camera* camera = nullptr;
};

}  // namespace app::test
