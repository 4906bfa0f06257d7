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
        std::function<void()> change;
        bool moves;
    } cases[] = {
        {"its own position", [&] { leaf->SetLocalPosition({1, 2, 0}); }, true},
        {"its parent's scale", [&] { middle->SetLocalScale({2, 2, 1}); }, true},
        {"the root's turn", [&] { root->SetLocalRotation(30); }, true},
        {"the root's world position", [&] { root->SetPosition({5, 0, 0}); }, true},
        {"a new parent", [&] { middle->SetParent(other, false); }, true},
        {"a sibling's move", [&] { sibling->SetLocalPosition({9, 9, 0}); }, false},
        {"the old root's move", [&] { root->SetLocalPosition({7, 7, 0}); }, false},
        {"the same position again", [&] { leaf->SetLocalPosition({1, 2, 0}); }, false},
        {"a shown and hidden parent", [&] { middle->SetActive(false); middle->SetActive(true); },
         false},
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
