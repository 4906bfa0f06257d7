#pragma once
// A time-lapse on the painting screen: the steps are done one after another through the journal
// entries' own apply code (as undo and redo use it), spread evenly over kSeconds whatever
// their number, so a picture of three stickers and one of three hundred both take as long.
#include "keepsakes/ReplaySteps.h"
#include "session/edits/EditJournal.h"

namespace app {

class GameControl;

class Replay {
  public:
    static constexpr double kSeconds = 20;
    static constexpr int kFramesPerSecond = 15;
    static constexpr int kFrames = static_cast<int>(kSeconds) * kFramesPerSecond;
    /// The time of frame `k` of an export: the first shows the empty picture, the last the
    /// finished one.
    static double FrameTime(int k) { return k * kSeconds / (kFrames - 1); }

    Replay() = default;
    explicit Replay(ReplaySteps steps) : steps_(std::move(steps)) {}

    /// Puts the scene, built without its stickers, where the replay starts: a journal begins
    /// at the first visit, before any move of the whole picture.
    void Begin(GameControl& gc);
    /// Does every step due `seconds` into the replay; true once all are done.
    bool AdvanceTo(GameControl& gc, double seconds);
    bool Done() const { return next_ >= steps_.steps.size(); }
    const ReplaySteps& Steps() const { return steps_; }

  private:
    void Do(GameControl& gc, const ReplayStep& step);

    ReplaySteps steps_;
    size_t next_ = 0;
    int shownDone_ = 0;
    EditJournal journal_;
};

}  // namespace app
