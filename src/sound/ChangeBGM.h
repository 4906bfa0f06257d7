#pragma once
// The music switcher: switches the sound manager's music to its clip at start, each time it
// is enabled, or when Change is called.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace app {

class ChangeBGM : public Component {
  public:
    ClipRef bgm;
    bool isAutoStart = false;  ///< switch by itself
    bool isOnce = false;       ///< with isAutoStart: once at start instead of on every enable

    void Change();
    void Start() override;
    void OnEnable() override;

  private:
    Task ChangeSoon();
};

}  // namespace app
