/*
 * Checks that adding a trigger callback replaces what was there for the same event kind and leaves
 * other kinds alone. The test registers three kinds through GameTools, duplicates one entry by
 * hand, registers that kind again, then inspects the list and fires the event.
 */
#include <gtest/gtest.h>

#include "platform/ui/EventTrigger.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

class AddTriggerTest : public test::TestRuntime {};

TEST_F(AddTriggerTest, LeavesOneEntryOfTheKindWithOnlyTheLatestCallback) {
    Node* node = EmptyScene().CreateNode("Target");
    std::vector<std::string> calls;
    GameTools::AddTrigger(node, EventTriggerType::PointerDown,
                          [&](const PointerEvent&) { calls.push_back("down"); });
    GameTools::AddTrigger(node, EventTriggerType::PointerClick,
                          [&](const PointerEvent&) { calls.push_back("first"); });
    GameTools::AddTrigger(node, EventTriggerType::PointerUp,
                          [&](const PointerEvent&) { calls.push_back("up"); });
    auto* trigger = node->GetComponent<EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // A second entry of the same kind, as a scene file might hold.
    trigger->triggers.push_back(trigger->triggers[1]);
    GameTools::AddTrigger(node, EventTriggerType::PointerClick,
                          [&](const PointerEvent&) { calls.push_back("second"); });

    // Before the last call the list held down, click, up, click. Both clicks are dropped and one
    // is appended, which leaves three entries with the click at the end.
    ASSERT_EQ(trigger->triggers.size(), 3u);
    EXPECT_EQ(trigger->triggers[0].eventID, EventTriggerType::PointerDown);
    EXPECT_EQ(trigger->triggers[1].eventID, EventTriggerType::PointerUp);
    EXPECT_EQ(trigger->triggers[2].eventID, EventTriggerType::PointerClick);
    EXPECT_EQ(node->GetComponents<EventTrigger>().size(), 1u);
    // Neither "first" callback may run, although the duplicate had carried it too.
    trigger->Fire(EventTriggerType::PointerClick, PointerEvent{});
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

}  // namespace
}  // namespace app
