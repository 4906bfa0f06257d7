#pragma once
// Turns the enable and disable of its node into callback lists; with isFrameOnce each list
// fires at most once per frame.
#include "platform/data/EventList.h"
#include "platform/scene/Component.h"

namespace app {

class EnableAction : public Component {
  public:
    EventList<> whenEnabled;
    EventList<> whenDisabled;
    bool isFrameOnce = true;

    void OnEnable() override;
    void OnDisable() override;

  private:
    long long enableFrameCount = -1;
    long long disAbleFrameCount = -1;
};

/// A component with no behaviour.
class OutLog : public Component {};

}  // namespace app
