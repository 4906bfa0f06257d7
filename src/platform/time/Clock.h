#pragma once
// The game clock: game time (scaled) and real time, their deltas, the time scale and the frame
// counter. The runtime advances it once per frame; tests drive it by hand.

namespace app {

class Clock {
  public:
    /// The clock of the running program.
    static Clock& Main();

    /// Starts a new frame that lasted `realDelta` seconds of real time.
    void Advance(double realDelta);
    /// The next frame's real delta includes `seconds` that the loop chose to sleep, with nothing
    /// moving: they count in full towards game time, where a stall is cut to kMaxDelta.
    void Rested(double seconds) { rested_ += seconds; }
    void Reset();

    double Time() const { return time_; }               ///< game time in seconds
    double RealTime() const { return realTime_; }       ///< real time in seconds since start
    float DeltaTime() const { return delta_; }          ///< game delta of this frame
    float RealDeltaTime() const { return realDelta_; }  ///< real delta of this frame
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long long FrameCount() const { return frame_; }
    /// Longest game delta of one frame, so a stall does not make the game jump.
    static constexpr float kMaxDelta = 0.1f;

  private:
    double time_ = 0, realTime_ = 0, rested_ = 0;
    float delta_ = 0, realDelta_ = 0, timeScale_ = 1;
    long long frame_ = 0;
};

}  // namespace app
