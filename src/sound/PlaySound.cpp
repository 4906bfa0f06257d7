/*
 * Turns enabling, disabling and destroying a component into calls on the sound manager. Play picks
 * the clip and keeps the player it gets in audioSource. A one-shot is left to the manager
 * afterwards, while a loop's player stays with this component, which has to pause, resume and free
 * it.
 */
#include "sound/PlaySound.h"

#include <algorithm>

#include "platform/audio/ClipField.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "sound/SoundManager.h"

namespace app {

RUNTIME_COMPONENT(PlaySound) {
    t.Field("isPlayAwake", &PlaySound::isPlayAwake);
    t.Field("isPlayAwakeOnce", &PlaySound::isPlayAwakeOnce);
    t.Field("clip", &PlaySound::clip);
    t.Field("isRandom", &PlaySound::isRandom);
    t.Field("randomClips", &PlaySound::randomClips);
    t.Field("isLoop", &PlaySound::isLoop);
    t.Field("pitchOffset", &PlaySound::pitchOffset);
    t.Field("spatialBlend", &PlaySound::spatialBlend);
    t.Field("volumeOffset", &PlaySound::volumeOffset);
    t.Method("StopSound", &PlaySound::StopSound);
}

// A random pick is written into clip itself, so the clip set before is replaced.
void PlaySound::Play(Vec3 position) {
    if (isRandom) {
        // An empty list counts as no list: nothing plays.
        clip = randomClips.empty()
                   ? nullptr
                   : randomClips[Random::Range(0, static_cast<int>(randomClips.size()))];
    }
    SoundManager* manager = SoundManager::Instance.Get();
    if (!clip || !manager) return;
    // Each one-shot asks for a new player and audioSource follows the latest, so earlier ones may
    // still be sounding. A loop asks only while it has none: calling Play again neither restarts
    // it nor changes its sound.
    if (!isLoop) {
        audioSource = Handle<AudioPlayer>(
            manager->SetAndPlaySound(clip, position, pitchOffset, spatialBlend, volumeOffset));
    } else if (!audioSource) {
        audioSource = Handle<AudioPlayer>(
            manager->SetAndPlayLoopSound(clip, position, pitchOffset, spatialBlend, volumeOffset));
        // The manager needs this entry to reach the loop when the effect volume changes.
        if (audioSource) manager->loopAudios.push_back(audioSource);
    }
}

void PlaySound::StopSound() {
    if (audioSource) audioSource->Stop();
}

Task PlaySound::DoPlay() {
    co_await NextFrame();
    Play(node().Position());
}

void PlaySound::OnEnable() {
    if (isPlayAwake) {
        StartTask("DoPlay", DoPlay());
    } else if (isPlayAwakeOnce && !hasPlay) {
        StartTask("DoPlay", DoPlay());
        hasPlay = true;
    }
    // On the first enable there is no player yet and DoPlay makes it. On later ones a paused loop
    // goes on from where it was, and a stopped one is started again.
    if (isLoop && audioSource && !audioSource->IsPlaying()) {
        if (audioSource->IsPaused()) {
            audioSource->Resume();
        } else {
            audioSource->Play();
        }
    }
}

void PlaySound::OnDisable() {
    if (isLoop && audioSource) audioSource->Pause();
}

// The loop's node hangs under the manager, not under this emitter, so it would outlive the emitter
// if it were not destroyed here. Its entry in the manager's list is taken out first.
void PlaySound::OnDestroy() {
    if (!isLoop || !audioSource) return;
    if (SoundManager* manager = SoundManager::Instance.Get())
        std::erase_if(manager->loopAudios,
                      [this](const Handle<AudioPlayer>& h) { return h == audioSource; });
    Destroy(audioSource->GetNode());
}

}  // namespace app
