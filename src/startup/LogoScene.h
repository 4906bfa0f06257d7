#pragma once
// The splash: shows for at least two seconds while the next scene loads in the background,
// waits for the start-up work that other components of the splash have registered as flags,
// fades the splash out and then lets the loaded scene become active.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/GroupFade.h"

namespace app {

class SceneLoad;

class LogoScene : public Component {
  public:
    /// Faded from its alpha to 0 at the end.
    Handle<GroupFade> canvasGroup;
    std::string nextSceneName = "MainScene";
    /// One flag per piece of start-up work that must finish before the splash may end.
    std::vector<bool> waitFlags;

    /// Marks one piece of start-up work as finished; an index outside the flags is logged.
    void SetWaitFlagTrue(int index);
    /// True when every flag is true (or there are none).
    bool CheckWaitFlags() const;
    /// The background load, once the sequence has started it.
    const std::shared_ptr<SceneLoad>& Load() const { return load_; }

    void Start() override;

  private:
    Task LoadMainScene();
    void FailToStart();
    std::shared_ptr<SceneLoad> load_;
};

}  // namespace app
