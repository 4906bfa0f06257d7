#pragma once
// The OpenAL device and context of the program, opened by the audio system when the runtime
// starts. On a machine without a sound device it stays closed and everything plays silently.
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

    // Live clips and players, so that closing the device can free what was made on it and
    // every frame can bring the players' sources up to date.
    static void AddClip(AudioClip* clip);
    static void RemoveClip(AudioClip* clip);
    static void AddPlayer(AudioPlayer* player);
    static void RemovePlayer(AudioPlayer* player);
    static const std::vector<AudioPlayer*>& Players();
};

}  // namespace app
