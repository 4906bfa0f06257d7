/*
 * Drives components and nodes through creation, activation, destruction and re-parenting, and
 * checks which hooks run and in what order. A Recorder appends each hook to the shared list calls,
 * which the fixture empties before each test. Tests that compare the whole list also catch an
 * extra or repeated hook. Nodes are made in code or from a JSON template, and frames pass only
 * when a test calls Step.
 */
#include <gtest/gtest.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

std::vector<std::string> calls;

// Records every hook it receives, with the value of its field at that moment.
class Recorder : public Component {
  public:
    int value = 0;
    void Awake() override { calls.push_back("Awake " + std::to_string(value)); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
    void Start() override { calls.push_back("Start"); }
    void Update() override { calls.push_back("Update"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

// Lets a template name the type as "Recorder" and fill value from the key of the same name, which
// the template test relies on.
RUNTIME_COMPONENT(Recorder) {
    t.Field("value", &Recorder::value);
}

class LifecycleTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // The list is a global that outlives each test, so without this a test would also see the
        // hooks of the one before.
        calls.clear();
    }
};

TEST_F(LifecycleTest, AwakeRunsBeforeTheCreatorSetsFieldsAndStartBeforeTheFirstUpdate) {
    Node* n = EmptyScene().CreateNode("n");
    auto* r = n->AddComponent<Recorder>();
    r->value = 7;  // the creator's field, after Awake
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake 0", "OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Awake 0", "OnEnable", "Start", "Update", "Update"}));
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwake) {
    // The extra braces make components an array with one object in it, of type Recorder and with
    // value 3.
    Json doc = {{"root", {{"name", "t"}, {"components", {{{"type", "Recorder"}, {"value", 3}}}}}}};
    Template t{"inline", std::make_shared<const Json>(doc)};
    EmptyScene();
    Node* n = Instantiate(t, nullptr);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake 3", "OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
    Node* n = EmptyScene().CreateNode("n");
    // Handles are used because the raw pointers can't be read once the node is gone, while a
    // handle then tests false.
    Handle<Recorder> h(n->AddComponent<Recorder>());
    Handle<Node> hn(n);
    Step();
    calls.clear();
    Destroy(n);
    EXPECT_TRUE(hn);  // still there for the rest of the frame
    EXPECT_TRUE(h);
    Step();
    EXPECT_FALSE(hn);
    EXPECT_FALSE(h);
    // This frame's Update still ran; then the node went at the end of the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"Update", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, ActivityFollowsParentsAndDisablesOnlyWhatChanges) {
    Scene& s = EmptyScene();
    Node* parent = s.CreateNode("parent");
    Node* child = parent->CreateChild("child");
    child->AddComponent<Recorder>();
    child->SetActive(false);
    calls.clear();
    parent->SetActive(false);
    EXPECT_TRUE(calls.empty());  // the child was inactive already
    // Sets only the child's own flag: with the parent still inactive no hook runs, and OnEnable
    // comes once the parent is active again.
    child->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnEnable"}));
    Step();
    EXPECT_EQ(calls.back(), "Update");
}

TEST_F(LifecycleTest, TagsLayersAndChildrenByIndexAndName) {
    Scene& s = EmptyScene();
    Node* root = s.CreateNode("Canvas");
    Node* a = root->CreateChild("A");
    Node* b = root->CreateChild("B");
    b->CreateChild("Inner")->SetTag("Road");
    a->SetLayer(5);
    EXPECT_EQ(root->Child(1), b);
    EXPECT_EQ(root->Find("B/Inner")->Tag(), "Road");
    // A scene path starts with the root node's own name, while Node::Find above starts among the
    // node's children.
    EXPECT_EQ(s.Find("Canvas/B/Inner"), b->Child(0));
    EXPECT_EQ(s.FindAllWithTag("Road").size(), 1u);
    EXPECT_EQ(a->Layer(), 5);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(b->SiblingIndex(), 0u);
}

TEST_F(LifecycleTest, WorldTransformsComposeThroughParents) {
    Scene& s = EmptyScene();
    Node* parent = s.CreateNode("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->CreateChild("c");
    child->SetLocalPosition({1, 0, 0});
    // The parent scales (1, 0, 0) to (2, 0, 0), turns it by 90 degrees to (0, 2, 0) and moves it
    // to (10, 2, 0).
    const Vec3 w = child->Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Takes a world position: under this parent the world origin is local (0, 5, 0).
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->Position().x, 0, 1e-4);
    EXPECT_NEAR(child->Position().y, 0, 1e-4);
    // Re-parenting keeps the world pose.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->Position().x, 0, 1e-4);
    // Without the parent's scale of 2, the child's own scale must grow from 1 to 2 to keep its
    // size.
    EXPECT_NEAR(child->LocalScale().x, 2, 1e-4);
}

}  // namespace
}  // namespace app
