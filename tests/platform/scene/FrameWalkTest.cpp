// The frame's Start and Update walk: creation order, components enabled, disabled, made or
// destroyed while it runs, and which types it reaches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

std::vector<std::string> walked;

class Walker : public Component {
  public:
    std::string name;
    std::function<void()> onStart, onUpdate;
    void Start() override {
        walked.push_back("Start " + name);
        if (onStart) onStart();
    }
    void Update() override {
        walked.push_back("Update " + name);
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { walked.push_back("OnDestroy " + name); }
};

RUNTIME_COMPONENT(Walker) {
    t.Field("name", &Walker::name);
}

// Its Update is its base's.
class InheritedWalker : public Walker {};

// Only starts.
class Starter : public Component {
  public:
    void Start() override { walked.push_back("Start starter"); }
};

class FrameWalkTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        walked.clear();
    }
    Walker* Make(const std::string& name, bool active = true) {
        Node* n = EmptyScene().CreateNode(name);
        n->SetActive(active);
        auto* w = n->AddComponent<Walker>();
        w->name = name;
        return w;
    }
    std::vector<std::string> Frame() {
        walked.clear();
        Step();
        return walked;
    }
};

TEST_F(FrameWalkTest, StartsAndUpdatesInCreationOrderAndNewcomersWaitForTheNextFrame) {
    Scene& s = EmptyScene();
    Walker* a = Make("a");
    Walker* b = Make("b", false);
    Walker* c = Make("c", false);
    // Enabled by an earlier Start: c, later in the order, starts in the same walk; b, earlier
    // than c, waits for the next one. A component made during the walk waits too.
    a->onStart = [c] { c->node().SetActive(true); };
    c->onStart = [b] { b->node().SetActive(true); };
    bool made = false;
    a->onUpdate = [&s, &made] {
        if (!std::exchange(made, true)) s.CreateNode("d")->AddComponent<Walker>()->name = "d";
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(Frame(), (V{"Start a", "Start c", "Update a", "Update c"}));
    EXPECT_EQ(Frame(), (V{"Start b", "Start d", "Update a", "Update b", "Update c", "Update d"}));
    EXPECT_EQ(Frame(), (V{"Update a", "Update b", "Update c", "Update d"}));
}

TEST_F(FrameWalkTest, DisabledOrDestroyedDuringTheWalk) {
    Walker* a = Make("a");
    Walker* b = Make("b");
    Walker* c = Make("c");
    Walker* late = Make("late", false);
    Step();
    // a turns b off; the destroyed c still has this frame's Update and goes at its end; late,
    // enabled and disabled again before any walk, never starts.
    bool done = false;
    a->onUpdate = [&done, b, c, late] {
        if (std::exchange(done, true)) return;
        b->SetEnabled(false);
        Destroy(c->GetNode());
        late->node().SetActive(true);
        late->node().SetActive(false);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(Frame(), (V{"Update a", "Update c", "OnDestroy c"}));
    b->SetEnabled(true);
    late->node().SetActive(true);
    EXPECT_EQ(Frame(), (V{"Start late", "Update a", "Update b", "Update late"}));
}

TEST_F(FrameWalkTest, ReachesEveryTypeWithAnUpdateHoweverMade) {
    Scene& s = EmptyScene();
    s.CreateNode("inherited")->AddComponent<InheritedWalker>()->name = "inherited";
    auto* starter = s.CreateNode("starter")->AddComponent<Starter>();
    auto plain = std::make_unique<Walker>();
    plain->name = "plain";
    s.CreateNode("plain")->AddComponent(std::move(plain));
    Json doc = {
        {"root", {{"name", "t"}, {"components", {{{"type", "Walker"}, {"name", "file"}}}}}}};
    ASSERT_NE(Instantiate(Template{"inline", std::make_shared<const Json>(doc)}, nullptr), nullptr);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Start inherited", "Start starter", "Start plain",
                                                 "Start file", "Update inherited", "Update plain",
                                                 "Update file"}));
    EXPECT_TRUE(starter->Started());
}

}  // namespace
}  // namespace app
