/*
 * Checks that a call to GlobalMessage reaches the callbacks bound to its trigger, and what is
 * logged when there is no manager to carry it. One test calls the sender directly in an empty
 * scene; the other builds a scene from JSON, where a callback list names the sender's method and a
 * receiver's binding then activates a node. Both tests step once and clear the log before they
 * act, so the log checks see nothing from start-up.
 */
#include <gtest/gtest.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EventList.h"
#include "platform/data/SceneFile.h"
#include "platform/messages/MessageReceiver.h"
#include "support/TestRuntime.h"
#include "tools/messages/GlobalMessageEventSender.h"

namespace app {

// Stands in for any component with a callback list that scene files fill, like a button.
class SenderTestPress : public Component {
  public:
    EventList<> onClick;
};

// The scene text below names this type and its field as strings, and this registration ties those
// strings to the class.
RUNTIME_COMPONENT(SenderTestPress) {
    t.Field("onClick", &SenderTestPress::onClick);
}

namespace {

// Compared as a whole line, so it has to match the logged text to the letter.
constexpr const char* kMissing =
    "'GlobalMessageManager' is missing. This shouldn't happen, if one receiver was or is within "
    "the game.";

class GlobalMessageEventSenderTest : public test::TestRuntime {};

TEST_F(GlobalMessageEventSenderTest, WithoutAnyReceiverItLogsTheMissingManager) {
    auto* sender = EmptyScene().CreateNode("Sender")->AddComponent<GlobalMessageEventSender>();
    Step();
    Log::ClearLines();
    sender->GlobalMessage("OpenShop");
    EXPECT_EQ(Log::InfoLines(), std::vector<std::string>{kMissing});
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(GlobalMessageEventSenderTest, AClickListInAFileBroadcastsToTheBoundLists) {
    const Json doc = R"({"nodes": [
        {"name": "Shop", "active": false},
        {"name": "Button", "components": [
            {"type": "GlobalMessageEventSender"},
            {"type": "SenderTestPress", "onClick": [
                {"node": "Button", "component": "GlobalMessageEventSender", "method": "GlobalMessage", "arg": "OpenShop"}]}]},
        {"name": "Other", "components": [
            {"type": "SenderTestPress", "onClick": [
                {"node": "Button", "component": "GlobalMessageEventSender", "method": "GlobalMessage", "arg": "Nobody"}]}]},
        {"name": "Listener", "components": [{"type": "MessageReceiver", "bindings": [
            {"trigger": "OpenShop", "callbacks": [{"node": "Shop", "method": "SetActive", "arg": true}]}]}]}
    ]})"_json;
    Scene* scene = Scene::SetActive(BuildScene(doc, "Sender", "inline.json"));
    Step();
    Log::ClearLines();

    // The unbound trigger goes first, while "Shop" is still inactive; after the other click an
    // unwanted activation could no longer be seen.
    scene->Find("Other")->GetComponent<SenderTestPress>()->onClick.Invoke();
    EXPECT_FALSE(scene->Find("Shop")->ActiveSelf());
    EXPECT_TRUE(Log::Lines().empty());  // a trigger nobody binds is quiet

    scene->Find("Button")->GetComponent<SenderTestPress>()->onClick.Invoke();
    EXPECT_TRUE(scene->Find("Shop")->ActiveSelf());
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace app
