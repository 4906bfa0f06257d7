#pragma once
// The OpenAL device and context of the program, opened by the audio system when the runtime
// starts. On a machine without a sound device it stays closed and everything plays silently.
// While nothing is audible (nothing plays, or only muted players) the audio system lets the
// device rest (ALC_SOFT_pause_device): its mixer stops, and a silent program costs no mixing.
// Whatever starts a source wakes it first; a gain raised wakes it at the next frame.
#include <vector>

namespace app {

class AudioClip;
class AudioPlayer;

class AudioDevice {
  public:
    /// Opens the default device; false (and one info line) when there is none.
    static bool Open();
    static void Close();
    static bool Available();
    /// Stops the device's mixing (nothing is audible); a device without the extension mixes on.
    static void Rest();
    /// Starts the mixing again, the players' sources at their timelines' positions; called
    /// before a source is started.
    static void Wake();
    static bool Resting();

    // Live clips and players, so that closing the device can free what was made on it and
    // every frame can bring the players' sources up to date.
    static void AddClip(AudioClip* clip);
    static void RemoveClip(AudioClip* clip);
    static void AddPlayer(AudioPlayer* player);
    static void RemovePlayer(AudioPlayer* player);
    static const std::vector<AudioPlayer*>& Players();
};

}  // namespace app
