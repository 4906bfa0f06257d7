#pragma once
// Compares the device clock with network time every few seconds of game time and raises
// onCheatTime when the device clock runs more than ten minutes ahead. A clock that runs
// behind is not reported; the check stands still while the game is paused.
#include "online/DateTime.h"
#include "platform/data/EventList.h"
#include "platform/scene/Component.h"

namespace app {

class CheckNetTime : public Component {
  public:
    EventList<> onCheatTime;
    /// The last network time read.
    DateTime netTime = DateTime::Now();
    /// Seconds of game time between two checks (read once, when the check starts).
    float checkInterval = 5;

    void Start() override;

  private:
    Task CheckTime();
};

}  // namespace app
