/*
 * Checks that EnableAction tells its listeners when its node is shown or hidden, either on every
 * change or at most once a frame for each of the two events.
 */
#include <gtest/gtest.h>

#include "support/TestRuntime.h"
#include "ui/widgets/EnableAction.h"

namespace app {
namespace {

class EnableActionTest : public test::TestRuntime {};

TEST_F(EnableActionTest, FiresOncePerFrameWhenAskedAndOnEveryChangeOtherwise) {
    for (bool frameOnce : {true, false}) {
        Node* n = EmptyScene().CreateNode("n");
        n->SetActive(false);
        auto* e = n->AddComponent<EnableAction>();
        e->isFrameOnce = frameOnce;
        int enabled = 0, disabled = 0;
        e->whenEnabled.AddListener([&] { ++enabled; });
        e->whenDisabled.AddListener([&] { ++disabled; });
        // Three changes in one frame: enabled counts 1 with the limit and 2 without. The Step
        // further down opens a new frame, so both may fire again.
        n->SetActive(true);
        n->SetActive(false);
        n->SetActive(true);
        EXPECT_EQ(enabled, frameOnce ? 1 : 2) << frameOnce;
        EXPECT_EQ(disabled, 1) << frameOnce;
        Step();
        n->SetActive(false);
        EXPECT_EQ(disabled, frameOnce ? 2 : 2) << frameOnce;
        n->SetActive(true);
        EXPECT_EQ(enabled, frameOnce ? 2 : 3) << frameOnce;
        Destroy(n);
        Step();
    }
}

}  // namespace
}  // namespace app
