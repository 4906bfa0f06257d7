#pragma once
// The real-window tests measure first, in a headless run of the same main scene at the same
// window size, where the buttons they will press are.
#include "ScreenCompare.h"
#include "session/GameControl.h"
#include "support/TestRuntime.h"

namespace bix::e2e {

class HeadlessLayoutTest : public test::TestRuntime {
  protected:
    /// Loads the main scene and opens scene `index` from the chooser; sets where its chooser
    /// entry and its description's Ok button are. Null when the scene cannot be opened.
    GameControl* OpenScene(int index, Point& entry, Point& descriptionOk);
};

}  // namespace bix::e2e
