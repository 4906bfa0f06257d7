/*
 * Covers the GameTools helpers that switch nodes on and off, clear children, destroy after a delay
 * and look up translations. The tests build small trees in an empty scene and step frames wherever
 * a helper's effect comes later. Handles are used to watch nodes that will be destroyed, since a
 * handle turns false when its node is gone, while a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

class NodeHelpersTest : public test::TestRuntime {};

// Counts the enable and disable calls, so a test can see changes in effective state that the
// node's flags alone don't show.
struct CountEnables : Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST_F(NodeHelpersTest, SetObjActiveComparesTheOwnFlagOnly) {
    Scene& scene = EmptyScene();
    Node* parent = scene.CreateNode("Parent");
    Node* child = scene.CreateNode("Child", parent);
    auto* probe = child->AddComponent<CountEnables>();
    // Separates the two states: the child's own flag stays set while its parent makes it inactive
    // in the hierarchy.
    parent->SetActive(false);
    ASSERT_TRUE(child->ActiveSelf());
    ASSERT_FALSE(child->ActiveInHierarchy());

    GameTools::SetObjActive(child, true);  // own flag already set: no change
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    // The cast picks the component overload, which acts on the flag of the node that owns the
    // component.
    GameTools::SetObjActive(static_cast<Component*>(probe), false);
    EXPECT_FALSE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    GameTools::SetObjActive(child, true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    // Enabled once when added and once at the end. The single disable came from the parent;
    // clearing the child's flag under an inactive parent adds none.
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(NodeHelpersTest, SetObjActiveWithNullLogsOnlyForComponents) {
    // Each null needs its cast to choose an overload. The node call runs first, so the log is
    // still free of the message when it is checked.
    GameTools::SetObjActive(static_cast<Node*>(nullptr), true);
    EXPECT_FALSE(Log::Contains("Obj is null"));
    GameTools::SetObjActive(static_cast<Component*>(nullptr), true);
    EXPECT_TRUE(Log::Contains("Obj is null"));
}

TEST_F(NodeHelpersTest, ClearChildrenSparesExceptAndItsChildren) {
    Scene& scene = EmptyScene();
    Node* root = scene.CreateNode("Root");
    std::vector<Handle<Node>> kids;
    for (int i = 0; i < 5; ++i) kids.emplace_back(scene.CreateNode("C" + std::to_string(i), root));
    Node* grandchild = scene.CreateNode("Inner", kids[2].Get());

    GameTools::ClearChildren(root, kids[2].Get());
    EXPECT_EQ(root->ChildCount(), 5u);  // destruction waits for the end of the frame
    Step();
    ASSERT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(root->Child(0), kids[2].Get());
    EXPECT_EQ(grandchild->Parent(), kids[2].Get());

    for (int i = 0; i < 4; ++i) scene.CreateNode("D" + std::to_string(i), root);
    // With no exception given, the survivor of the first round goes too, along with the four new
    // nodes.
    GameTools::ClearChildren(root, nullptr);
    Step();
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(NodeHelpersTest, DestroyDelayZeroWaitsForTheNextAdvanceOfGameTime) {
    Scene& scene = EmptyScene();
    Handle<Node> node(scene.CreateNode("Doomed"));
    int done = 0;
    GameTools::DestroyDelay(node.Get(), 0, [&] { ++done; });
    // Even a delay of zero doesn't destroy inside the call; the node lasts until the next frame.
    EXPECT_TRUE(node);
    Step();
    EXPECT_FALSE(node);
    EXPECT_EQ(done, 1);
}

TEST_F(NodeHelpersTest, DestroyDelayWaitsOutAPause) {
    Scene& scene = EmptyScene();
    Step();
    Handle<Node> node(scene.CreateNode("Doomed"));
    GameTools::GamePause("Tip");
    int done = 0;
    GameTools::DestroyDelay(node.Get(), 0.5f, [&] { ++done; });
    // Two real seconds are four times the delay, yet the node must survive them because game time
    // stands still.
    StepSeconds(2);
    EXPECT_TRUE(node);
    GameTools::GameResume("Tip");
    // 0.4 s falls short of the delay and the next 0.2 s crosses it, so the pair brackets 0.5 s of
    // game time.
    StepSeconds(0.4);
    EXPECT_TRUE(node);
    StepSeconds(0.2);
    EXPECT_FALSE(node);
    EXPECT_EQ(done, 1);
}

TEST_F(NodeHelpersTest, DestroyDelayOnANodeAlreadyGoneStillCallsBack) {
    Scene& scene = EmptyScene();
    Node* node = scene.CreateNode("Gone");
    int done = 0;
    GameTools::DestroyDelay(node, 0.1f, [&] { ++done; });
    // Destroys the node while the delay is still running; the callback must nevertheless come,
    // exactly once.
    Destroy(node);
    StepSeconds(0.3);
    EXPECT_EQ(done, 1);
}

TEST_F(NodeHelpersTest, TranslationIsTheTextItself) {
    EXPECT_EQ(GameTools::GetTranslation("还没有保存，就要离开吗？"), "还没有保存，就要离开吗？");
    EXPECT_EQ(GameTools::GetTranslation(""), "");
}

}  // namespace
}  // namespace app
