/*
 * Builds scenes from JSON and checks what reaches the nodes and components, from single fields up
 * to templates, callback lists and a load that runs across frames. Test components are plain
 * classes tied to file keys by RUNTIME_COMPONENT, so a "type" entry selects the class and the
 * other keys select its members. Content comes from fixtures, from inline documents or from files
 * written under DataDir(); the last kind needs Paths::SetAssets before loading. After the build,
 * the tests look nodes up by path and read the components back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Paths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Curve.h"
#include "platform/data/EventList.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneLoading.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

// The initial values are part of the test: a field missing from the file must still hold them
// after loading, so changing one here means changing the expectations too.
class Settable : public Component {
  public:
    int count = 4;
    float speed = 1.5f;
    std::string title = "default";
    bool flag = true;
    Vec3 offset{1, 2, 3};
    std::vector<bool> flags;
    Handle<Node> target;
    Handle<Settable> peer;
    Curve curve;
};

// The strings are the keys a scene file uses. A key without an entry here, such as "bogus" below,
// is logged as unknown and skipped.
RUNTIME_COMPONENT(Settable) {
    t.Field("count", &Settable::count);
    t.Field("speed", &Settable::speed);
    t.Field("title", &Settable::title);
    t.Field("flag", &Settable::flag);
    t.Field("offset", &Settable::offset);
    t.Field("flags", &Settable::flags);
    t.Field("target", &Settable::target);
    t.Field("peer", &Settable::peer);
    t.Field("curve", &Settable::curve);
}

class SceneFileTest : public test::TestRuntime {};

TEST_F(SceneFileTest, FileSetsSomeFieldsAndLeavesTheOthersAtTheirCodeDefaults) {
    Scene* s = LoadScene(Fixture("fields.scene.json").string());
    ASSERT_NE(s, nullptr);
    Node* a = s->Find("Root/A");
    ASSERT_NE(a, nullptr);
    auto* c = a->GetComponent<Settable>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, 9);
    EXPECT_EQ(c->title, "天空");
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // a further macro argument.
    EXPECT_EQ(c->flags, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(c->speed, 1.5f);  // not in the file
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->offset, Vec3(1, 2, 3));
    // Both references lead to Root/B, but the handle's type decides what is stored: a Handle<Node>
    // gets the node, a Handle<Settable> gets the component on it.
    EXPECT_EQ(c->target.Get(), s->Find("Root/B"));
    EXPECT_EQ(c->peer.Get(), s->Find("Root/B")->GetComponent<Settable>());
    EXPECT_NEAR(c->curve.Evaluate(0.5f), 0.5f, 1e-4);
    EXPECT_EQ(a->Tag(), "Tree");
    EXPECT_EQ(a->Layer(), 2);
    EXPECT_EQ(a->LocalPosition(), Vec3(1, -2, 0));
    EXPECT_FALSE(s->Find("Root/B")->ActiveSelf());
}

TEST_F(SceneFileTest, MalformedFileNamesTheFileAndThePlace) {
    // The error is caught by hand because the message itself is checked: it must hold the file
    // name and the line of the mistake.
    try {
        ReadJsonFile(Fixture("broken.json"));
        FAIL() << "no error";
    } catch (const ContentError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("broken.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("line 3"), std::string::npos) << msg;
    }
}

TEST_F(SceneFileTest, UnknownTypesAndFieldsAreLoggedAndSkipped) {
    // The unknown type stands before the known one, so finding Settable afterwards shows that
    // loading went on past the bad entry.
    Json doc = {{"nodes",
                 {{{"name", "n"},
                   {"components", {{{"type", "Nope"}}, {{"type", "Settable"}, {"bogus", 1}}}}}}}};
    auto scene = BuildScene(doc, "x", "inline.json");
    EXPECT_NE(scene->Find("n")->GetComponent<Settable>(), nullptr);
    EXPECT_TRUE(Log::Contains("unknown component type \"Nope\""));
    EXPECT_TRUE(Log::Contains("Settable has no field \"bogus\""));
}

TEST_F(SceneFileTest, CloneCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    Scene& s = EmptyScene();
    Node* outside = s.CreateNode("Outside");
    Node* orig = s.CreateNode("Orig");
    Node* inner = orig->CreateChild("Inner");
    auto* c = orig->AddComponent<Settable>();
    c->count = 11;
    // One reference points inside the cloned subtree and one outside it. The copy must lead to its
    // own Inner, while peer keeps pointing at the component on Outside, which was not cloned.
    c->target = inner;
    c->peer = outside->AddComponent<Settable>();
    Node* copy = Instantiate(orig, nullptr);
    auto* cc = copy->GetComponent<Settable>();
    EXPECT_EQ(cc->count, 11);
    EXPECT_EQ(cc->target.Get(), copy->Find("Inner"));
    EXPECT_EQ(cc->peer.Get(), outside->GetComponent<Settable>());
}

TEST_F(SceneFileTest, CurveIsCubicHermiteAndHoldsItsEnds) {
    // Each key starts with its time and value; the zeros after them are flat slopes.
    Curve flat({{0, 1, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 1);
    Curve hop({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    // Times before the first key or after the last give that key's value, so both -1 and 2 yield 0
    // here.
    EXPECT_FLOAT_EQ(hop.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(hop.Evaluate(0.5f), 1);
    // 0.25 is halfway from the key at 0 to the key at 0.5, so u = 0.5 and the blend is 3u² - 2u³ =
    // 0.75 - 0.25 = 0.5.
    EXPECT_NEAR(hop.Evaluate(0.25f), 0.5f, 1e-5);  // smooth step between flat keys
    EXPECT_FLOAT_EQ(hop.Evaluate(2), 0);
}

TEST_F(SceneFileTest, ResourceFolderLoadsInFileNameOrder) {
    const auto dir = DataDir() / "assets";
    std::filesystem::create_directories(dir / "Resources" / "Things");
    std::filesystem::create_directories(dir / "scenes");
    // The files are created in falling name order, so a listing in creation order would put
    // 10-c.json first and fail. Each stream is a temporary that closes at the end of its
    // statement, so the text is on disk before LoadAll reads it.
    for (const char* name : {"10-c.json", "02-b.json", "01-a.json"})
        std::ofstream(dir / "Resources" / "Things" / name) << "{}";
    Paths::SetAssets(dir);
    const auto files = Resources::LoadAll("Things");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].fileName, "01-a.json");
    EXPECT_EQ(files[2].fileName, "10-c.json");
}

class Targets : public Component {
  public:
    std::vector<Handle<Node>> nodes;
};
RUNTIME_COMPONENT(Targets) {
    t.Field("nodes", &Targets::nodes);
}

// A second patch of one type would replace the vector while references into the first
// reading still wait to be resolved: a use-after-free.
TEST_F(SceneFileTest, TemplateNodePatchingOneTypeTwiceKeepsTheFirstPatch) {
    const auto dir = DataDir() / "assets";
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "Twice.json")
        << R"({"format": 1, "root": {"name": "T", "components": [{"type": "Targets"}]}})";
    Paths::SetAssets(dir);
    // Empties the log so that the message found at the end comes from this build.
    Log::ClearLines();
    // The third node has no name of its own and takes "T" from the template's root. Its two
    // patches differ in length, one reference against three, so the size check below tells which
    // one was kept.
    const Json doc = Json::parse(R"({"nodes": [{"name": "A"}, {"name": "B"},
        {"template": "templates/Twice.json", "components": [
            {"type": "Targets", "nodes": [{"node": "A"}]},
            {"type": "Targets", "nodes": [{"node": "B"}, {"node": "A"}, {"node": "B"}]}]}]})");
    auto scene = BuildScene(doc, "S", "twice.scene.json");
    const auto* targets = scene->Find("T")->GetComponent<Targets>();
    ASSERT_EQ(targets->nodes.size(), 1u);
    EXPECT_EQ(targets->nodes[0].Get(), scene->Find("A"));
    EXPECT_TRUE(
        Log::Contains("twice.scene.json: nodes[2].components[1]: component type "
                      "\"Targets\" is patched twice"));
}

TEST_F(SceneFileTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    const auto dir = DataDir() / "assets";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Next.scene.json")
        << R"({"name": "Next", "nodes": [{"name": "Here"}]})";
    Paths::SetAssets(dir);
    EmptyScene();
    // The scene is asked for by its bare name, while the file on disk is scenes/Next.scene.json.
    auto load = SceneLoading::LoadAsync("Next");
    // Frames and short sleeps alternate so that work outside the frame gets time to finish. The
    // count bounds the wait: 200 rounds of at least 5 ms, about a second, after which the check
    // below fails instead of hanging.
    for (int i = 0; i < 200 && load->Progress() < 0.9f; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    // Ten further frames show that the load is being held at 0.9 and has not merely been slow to
    // pass it.
    Step(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(Scene::Active()->Name(), "Test");
    load->AllowActivation();
    // A single frame after permission must both finish the load and switch the active scene.
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1);
    EXPECT_NE(Scene::Active()->Find("Here"), nullptr);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

class Clicker : public Component {
  public:
    int clicks = 0;
    int last = 0;
    EventList<> onDone;
    void Click() { ++clicks; }
    void ClickWith(int v) { last = v; }
};

class FancyClicker : public Clicker {
  public:
    float extra = 0;
};

// Inherit gives the derived type its base's entries, which lets the file below set onDone and call
// Click on a FancyClicker. The base's own registration follows further down.
RUNTIME_COMPONENT(FancyClicker) {
    t.Inherit<Clicker>();
    t.Field("extra", &FancyClicker::extra);
}

RUNTIME_COMPONENT(Clicker) {
    t.Field("onDone", &Clicker::onDone);
    t.Method("Click", &Clicker::Click);
    t.Method("ClickWith", &Clicker::ClickWith);
}

TEST_F(SceneFileTest, CallbackListsFromFilesCallRegisteredMethodsThenListeners) {
    // The first two entries name a component and call its methods, one without an argument and one
    // with the number 5. The third names no component, so SetActive is called on the node itself.
    Json doc = {
        {"nodes",
         {{{"name", "a"},
           {"components",
            {{{"type", "Clicker"},
              {"onDone",
               {{{"node", "b"}, {"component", "FancyClicker"}, {"method", "Click"}},
                {{"node", "b"}, {"component", "FancyClicker"}, {"method", "ClickWith"}, {"arg", 5}},
                {{"node", "b"}, {"method", "SetActive"}, {"arg", false}}}}}}}},
          {{"name", "b"},
           {"components",
            {{{"type", "FancyClicker"}, {"extra", 2.5}, {"onDone", Json::array()}}}}}}}};
    Scene* s = Scene::SetActive(BuildScene(doc, "x", "inline.json"));
    auto* a = s->Find("a")->GetComponent<Clicker>();
    auto* b = s->Find("b")->GetComponent<FancyClicker>();
    EXPECT_FLOAT_EQ(b->extra, 2.5f);
    EXPECT_EQ(GetComponentByType(*s->Find("b"), "Clicker"), b);  // found by its base's name
    std::vector<int> order;
    // The listener stores the click count it sees when it runs: 1 means the calls from the file
    // came first, 0 would mean the listener ran before them.
    a->onDone.AddListener([&] { order.push_back(b->clicks); });
    a->onDone.Invoke();
    EXPECT_EQ(b->clicks, 1);
    EXPECT_EQ(b->last, 5);
    EXPECT_FALSE(s->Find("b")->ActiveSelf());
    EXPECT_EQ(order, std::vector<int>{1});
}

}  // namespace
}  // namespace app
