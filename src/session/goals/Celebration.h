#pragma once
// The reward of a finished task scene: confetti falling over the picture for a few seconds,
// the star growing in the middle of the screen and flying to its corner (the jingle is the
// session's success sound). Its node is a full-screen interface rectangle the confetti is
// drawn in.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class LayoutRect;

class Celebration : public Component {
  public:
    Handle<Node> star;  ///< the complete indicator; it ends where the scene file put it
    int pieces = 90;
    float seconds = 3.2f;
    float starGrow = 0.45f;  ///< seconds the star takes to grow in the middle
    float starFly = 0.8f;    ///< seconds it takes to fly to its corner

    void Play();
    /// Confetti pieces alive now.
    size_t PiecesAlive() const;
    bool IsPlaying() const { return playing_; }

  private:
    Task Confetti();
    Task StarFlight();
    bool playing_ = false;
    // Where the star rests, taken when a flight starts from rest: a scene completed again
    // while the star is still flying starts the flight over, not from where it is then.
    bool flying_ = false;
    Vec2 restAt_, restSize_;
};

}  // namespace app
