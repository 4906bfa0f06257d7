/*
 * Checks how named messages travel from the global manager to receivers and on to the callbacks
 * bound there. A receiver joins the manager when it starts, which takes a Step on an active node,
 * so tests bind, step and then send. Send runs the matching callbacks before it returns, and they
 * append to a shared list whose order is then compared. Bindings are made both in code and from a
 * scene document.
 */
#include <gtest/gtest.h>

#include "platform/data/SceneFile.h"
#include "platform/messages/GlobalMessageManager.h"
#include "platform/messages/MessageReceiver.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class MessageServiceTest : public test::TestRuntime {
  protected:
    // The receiver returned has not started yet: it hears nothing until a Step has run with its
    // node active.
    MessageReceiver* AddReceiver(const std::string& name, Node* parent = nullptr) {
        return EmptyScene().CreateNode(name, parent)->AddComponent<MessageReceiver>();
    }
    std::vector<std::string> heard;
};

TEST_F(MessageServiceTest, ManagerAppearsWithTheFirstStartedReceiver) {
    EXPECT_EQ(GlobalMessageManager::Instance(), nullptr);
    MessageReceiver* r = AddReceiver("R");
    EXPECT_EQ(GlobalMessageManager::Instance(), nullptr);  // not started yet
    Step();
    ASSERT_NE(GlobalMessageManager::Instance(), nullptr);
    EXPECT_EQ(GlobalMessageManager::Instance()->ReceiverCount(), 1u);
    Destroy(r->GetNode());
    Step();
    // The manager outlives its last receiver: the instance is still there, with a count of zero.
    EXPECT_EQ(GlobalMessageManager::Instance()->ReceiverCount(), 0u);
}

TEST_F(MessageServiceTest, ReceiversFireTheListsBoundToExactlyTheTriggerInRegistrationOrder) {
    MessageReceiver* first = AddReceiver("First");
    // Two lists are bound to the same trigger on one receiver, with a differently cased one
    // between them. Both "Open" lists must fire, in the order they were bound, and "open" must
    // stay silent.
    first->Bind("Open").AddListener([this] { heard.push_back("first Open"); });
    first->Bind("open").AddListener([this] { heard.push_back("first open"); });
    first->Bind("Open").AddListener([this] { heard.push_back("first Open again"); });
    // Stepping before the second receiver is added makes the first one start, and so register,
    // earlier.
    Step();
    MessageReceiver* second = AddReceiver("Second");
    second->Bind("Open").AddListener([this] { heard.push_back("second Open"); });
    Step();

    GlobalMessageManager::Instance()->Send("Open");
    EXPECT_EQ(heard, (std::vector<std::string>{"first Open", "first Open again", "second Open"}));
    heard.clear();
    GlobalMessageManager::Instance()->Send("OPEN");
    // Triggers are compared exactly: neither other capitals nor a trailing space match "Open".
    GlobalMessageManager::Instance()->Send("Open ");
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessageServiceTest, InactiveReceiversWaitForTheirStartAndDestroyedOnesLeave) {
    Node* off = EmptyScene().CreateNode("Off");
    // The inactive parent keeps the receiver below it from starting, so the first Send does not
    // reach it.
    off->SetActive(false);
    MessageReceiver* sleeping = AddReceiver("Sleeping", off);
    sleeping->Bind("Ping").AddListener([this] { heard.push_back("sleeping"); });
    MessageReceiver* awake = AddReceiver("Awake");
    awake->Bind("Ping").AddListener([this] { heard.push_back("awake"); });
    Step();
    GlobalMessageManager::Instance()->Send("Ping");
    EXPECT_EQ(heard, std::vector<std::string>{"awake"});

    // A receiver that goes inactive after it started stays registered.
    off->SetActive(true);
    Step();
    off->SetActive(false);
    heard.clear();
    GlobalMessageManager::Instance()->Send("Ping");
    // The order follows registration, not creation: "sleeping" was created first but started only
    // after its parent was switched on.
    EXPECT_EQ(heard, (std::vector<std::string>{"awake", "sleeping"}));

    Destroy(awake->GetNode());
    Step();
    heard.clear();
    GlobalMessageManager::Instance()->Send("Ping");
    EXPECT_EQ(heard, std::vector<std::string>{"sleeping"});
}

TEST_F(MessageServiceTest, CallbacksMayBindMoreAndAddReceiversWhileASendRuns) {
    MessageReceiver* r = AddReceiver("R");
    // The callback changes what Send is working through, both this receiver's bindings and the set
    // of receivers, so Send must not depend on references into those lists staying valid.
    r->Bind("Go").AddListener([this, r] {
        heard.push_back("go");
        for (int i = 0; i < 20; ++i) r->Bind("Later");  // moves the binding lists
        AddReceiver("Late")->Bind("Go").AddListener([this] { heard.push_back("late"); });
    });
    Step();
    GlobalMessageManager::Instance()->Send("Go");
    // The new receiver has not started when the message goes out, so "late" is not heard from this
    // Send.
    EXPECT_EQ(heard, std::vector<std::string>{"go"});
}

TEST_F(MessageServiceTest, BindingsFromASceneFileCallTheirTargets) {
    // The shop begins inactive, so the first message makes a visible change and the second undoes
    // it. The callbacks name it by node, which works although it is switched off.
    const Json doc = R"({"nodes": [
        {"name": "Shop", "active": false},
        {"name": "Listener", "components": [{"type": "MessageReceiver", "bindings": [
            {"trigger": "OpenShop", "callbacks": [{"node": "Shop", "method": "SetActive", "arg": true}]},
            {"trigger": "CloseShop", "callbacks": [{"node": "Shop", "method": "SetActive", "arg": false}]}]}]}
    ]})"_json;
    Scene* scene = Scene::SetActive(BuildScene(doc, "Messages", "inline.json"));
    Step();
    Node* shop = scene->Find("Shop");
    GlobalMessageManager::Instance()->Send("OpenShop");
    EXPECT_TRUE(shop->ActiveSelf());
    GlobalMessageManager::Instance()->Send("CloseShop");
    EXPECT_FALSE(shop->ActiveSelf());

    // A copy made from the node binds the same way and registers on its own start.
    Instantiate(scene->Find("Listener"), nullptr);
    Step();
    // The original and its copy are both registered now, each counted once.
    EXPECT_EQ(GlobalMessageManager::Instance()->ReceiverCount(), 2u);
}

}  // namespace
}  // namespace app
