/*
 * Checks that a sprite button on a node given no hit shape gets a collider of its own and answers
 * clicks on the picture but not far from it, with a brief swelling of the node after each click.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "ui/SpriteButton.h"

namespace app {
namespace {

class SpriteButtonTest : public test::TestRuntime {};

TEST_F(SpriteButtonTest, ASpriteWithoutAHitShapeBecomesClickableOverItsArea) {
    Scene& scene = EmptyScene();
    Node* cam = scene.CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    Node* sun = scene.CreateNode("Sun");
    auto* view = sun->AddComponent<SpriteView>();
    view->SetSprite(Sprite::Load("emoji:🌞"));
    auto* button = sun->AddComponent<SpriteButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();
    ASSERT_NE(button->Collider(), nullptr);

    test::PointerDriver pointer;
    pointer.ClickWorld({0, 0});
    EXPECT_EQ(clicks, 1);
    // Five frames of 0.02 look at the node 0.1 s after the click, while it is still swollen.
    Step(5, 0.02);
    EXPECT_GT(sun->LocalScale().x, 1.1f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(sun->LocalScale().x, 1);

    pointer.ClickWorld({50, 50});  // far outside the sprite
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace app
