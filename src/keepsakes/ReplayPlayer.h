#pragma once
// The time-lapse of a scene on a panel of its own over the picture: the scene's music plays, a
// tap pauses and goes on (and, once the picture is finished, plays it again), Back or Escape
// ends it, and the save button (behind the parents' gate) writes it as an animated WebP into
// the pictures folder. The export also runs without a panel, for the command line.
#include <filesystem>
#include <functional>
#include <string>

#include "keepsakes/Replay.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"

namespace app {

class ReplayPlayer : public Component {
  public:
    static inline Handle<ReplayPlayer> Instance;
    static constexpr int kMaxWidth = 1280;  ///< exported frames are scaled down to this

    /// Start replay of scene `index` (0 the first): the painting screen is left as Back leaves
    /// it, keeping a changed picture, and the replay's panel opens over the scene.
    static void StartReplay(int index);

    using Progress = std::function<void(int frame, int frames)>;
    /// Empty on success, else the reason.
    using Done = std::function<void(const std::string& error)>;
    /// Builds scene `index` again and writes its replay to `file`, one animation frame a game
    /// frame; `progress` after each frame, `done` at the end.
    void Export(int index, std::filesystem::path file, Progress progress, Done done);

    void TogglePause();
    bool Paused() const { return paused_; }
    /// Closes the panel and shows the scene chooser.
    void End();
    /// Seconds into the replay shown now.
    double Time() const { return time_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void Open(int index);
    void Rebuild();
    void SaveCommand();
    void SetMusicPaused(bool paused);
    Task Play();
    Task ExportFrames(std::filesystem::path file, Progress progress, Done done);

    int index_ = 0;
    Replay replay_;
    double time_ = 0;
    bool paused_ = false, exporting_ = false;
};

}  // namespace app
