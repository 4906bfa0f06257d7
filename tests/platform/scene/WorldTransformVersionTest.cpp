// A node's world transform version changes with anything that moves it in the world, and with
// nothing else: the renderer trusts an unchanged version to skip placing the node's view.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class WorldTransformVersionTest : public test::TestRuntime {};

TEST_F(WorldTransformVersionTest, ChangesWithItsOwnAndItsAncestorsMovesAndItsParentOnly) {
    Scene& scene = EmptyScene();
    Node* root = scene.CreateNode("root");
    Node* middle = root->CreateChild("middle");
    Node* leaf = middle->CreateChild("leaf");
    Node* sibling = root->CreateChild("sibling");
    Node* other = scene.CreateNode("other");
    const struct {
        const char* what;
        bool moves;
        std::function<void()> change;
    } cases[] = {
        {"its own position", true, [&] { leaf->SetLocalPosition(Vec3(1, 2, 0)); }},
        {"its parent's scale", true, [&] { middle->SetLocalScale(Vec3(2, 2, 1)); }},
        {"the root's turn", true, [&] { root->SetLocalRotation(30); }},
        {"the root's world position", true, [&] { root->SetPosition(Vec3(5, 0, 0)); }},
        {"a new parent", true, [&] { middle->SetParent(other, false); }},
        {"a sibling's move", false, [&] { sibling->SetLocalPosition(Vec3(9, 9, 0)); }},
        {"the old root's move", false, [&] { root->SetLocalPosition(Vec3(7, 7, 0)); }},
        {"the same position again", false, [&] { leaf->SetLocalPosition(Vec3(1, 2, 0)); }},
        {"a shown and hidden parent", false,
         [&] {
             middle->SetActive(false);
             middle->SetActive(true);
         }},
    };
    for (const auto& c : cases) {
        const unsigned long long before = leaf->WorldTransformVersion();
        c.change();
        EXPECT_EQ(leaf->WorldTransformVersion() != before, c.moves) << c.what;
    }
    // Two nodes never share a version by chance: a new node has one of its own.
    EXPECT_NE(scene.CreateNode("new")->WorldTransformVersion(), leaf->WorldTransformVersion());
}

}  // namespace
}  // namespace app
