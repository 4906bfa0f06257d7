/*
 * Plays the game's effects and music through players made from one template node. Awake builds the
 * template and the pool, publishes Instance and creates the two standing players for button and
 * music; Start then loads the saved music switch, applies the volumes and may start the tune.
 * One-shot effects borrow from the pool, or use a clone when it is too busy, while loops are
 * always clones. The music player does not loop by itself: the AutoPlayBgm task watches it and
 * starts it again. Gains from the settings act on the mixer groups, apart from the volumes of the
 * single players.
 */
#include "sound/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Node.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/PushButton.h"
#include "tools/GameTools.h"
#include "tools/pools/ObjectPoolManager.h"
#include "tools/pools/PoolObjectControl.h"

namespace app {

RUNTIME_COMPONENT(SoundManager) {
    t.Field("bgm", &SoundManager::bgm);
    t.Field("buttonSound", &SoundManager::buttonSound);
    t.Field("bgmVolumeMultiply", &SoundManager::bgmVolumeMultiply);
    t.Field("effectVolumeMultiply", &SoundManager::effectVolumeMultiply);
    t.Field("spatialBlendMultiply", &SoundManager::spatialBlendMultiply);
    t.Field("isPlayOnAwake", &SoundManager::isPlayOnAwake);
    t.Field("bgmInterval", &SoundManager::bgmInterval);
    t.Field("audioButton", &SoundManager::audioButton);
    t.Field("audioEnabled", &SoundManager::audioEnabled);
    t.Field("audioDisabled", &SoundManager::audioDisabled);
    t.Method("PlayButtonSound", &SoundManager::PlayButtonSound);
    t.Method("ChangeEffectVolume", &SoundManager::ChangeEffectVolume);
}

namespace {
const char* kPoolName = "Sound";
}

// Turns a percentage into a gain from 0 to 1: 35 gives 0.35, 150 is held at 1, and a setting not
// yet stored counts as 100.
void SoundManager::ApplyVolumeSettings() {
    auto level = [](const char* key) {
        return static_cast<float>(std::clamp(Settings::GetInt(key, 100), 0, 100)) / 100.0f;
    };
    AudioMixer::SetGain(kMusicGroup, level(kMusicVolumeSetting));
    AudioMixer::SetGain(kEffectsGroup, level(kEffectsVolumeSetting));
}

void SoundManager::Awake() {
    ApplyVolumeSettings();
    settingsListener_ = Settings::OnChange([](const std::string& key) {
        if (key == kMusicVolumeSetting || key == kEffectsVolumeSetting) ApplyVolumeSettings();
    });
    Node* tmpl = node().CreateChild("SoundNode");
    auto* player = tmpl->AddComponent<AudioPlayer>();
    // Players copied from the template must stay silent until their clip, group and volume have
    // been set.
    player->playOnAwake = false;
    player->loop = false;
    templateNode = Handle<Node>(tmpl);
    // Has to come before the InstantiateAudio calls below, which look the pool up by name.
    ObjectPoolManager::AddPoolObject(kPoolName, tmpl, GetNode(), 5);
    Instance = Handle<SoundManager>(this);
    AudioPlayer* audio = nullptr;
    bool pooled = false;
    // The button and music players are not handed back after a clip. When they come from the pool
    // they count as in use for good, which uses up part of maxAudioPoolCount.
    if (InstantiateAudio("ButtonAudio", buttonSound, audio, pooled))
        buttonAudio = Handle<AudioPlayer>(audio);
    if (InstantiateAudio("Bgm", nullptr, audio, pooled)) {
        // InstantiateAudio puts players in the effects group, so the music has to be moved
        // afterwards to follow its own setting.
        audio->group = kMusicGroup;
        bgmAudio = Handle<AudioPlayer>(audio);
    }
}

void SoundManager::Start() {
    // Comes first because it sets bgmVolume from the saved switch, and the next line reads it.
    LoadAudioState();
    if (bgmAudio) bgmAudio->SetVolume(bgmVolume * bgmVolumeMultiply);
    if (buttonAudio) buttonAudio->SetVolume(effectVolume * effectVolumeMultiply);
    if (isPlayOnAwake) PlayMainBgm();
}

void SoundManager::OnDestroy() {
    Settings::RemoveListener(settingsListener_);
    // A manager that woke later may have taken over Instance; its entry must survive the end of
    // this one.
    if (Instance == this) Instance.Reset();
}

Node* SoundManager::CloneTemplate() {
    Node* tmpl = templateNode.Get();
    if (!tmpl) return nullptr;
    Node* clone = Instantiate(tmpl, GetNode());
    // A clone belongs to no pool; it is destroyed after its clip instead.
    if (auto* control = clone->GetComponent<PoolObjectControl>()) Destroy(control);
    clone->SetActive(true);
    return clone;
}

// Gives back the node, with the player in audio and in pooled whether it must return to the pool.
// On null, audio is left unchanged.
Node* SoundManager::InstantiateAudio(const std::string& audioName, const ClipRef& clip,
                                     AudioPlayer*& audio, bool& pooled) {
    NodePool* pool = ObjectPoolManager::objectPool.Find(kPoolName);
    const int inUse = pool ? pool->CountInUse() : 0;
    // The count is taken before spawning and the limit is inclusive: with a limit of 10, a sound
    // asked for while 10 are in use still comes from the pool, and with 11 in use it gets a clone.
    pooled = pool && inUse <= maxAudioPoolCount;
    Node* n = pooled ? pool->Spawn() : CloneTemplate();
    if (!n) return nullptr;
    n->SetName(audioName);
    audio = n->GetComponent<AudioPlayer>();
    if (!audio) audio = n->AddComponent<AudioPlayer>();
    audio->group = kEffectsGroup;
    audio->SetClip(clip);
    return n;
}

// Loops take no place in the pool, since they have no end after which to return it. Whoever asked
// for the loop destroys its node, as PlaySound does.
Node* SoundManager::InstantiateLoopAudio(const std::string& audioName, const ClipRef& clip,
                                         AudioPlayer*& audio) {
    Node* n = CloneTemplate();
    if (!n) return nullptr;
    n->SetName(audioName);
    audio = n->GetComponent<AudioPlayer>();
    audio->group = kEffectsGroup;
    audio->SetClip(clip);
    audio->SetLoop(true);
    return n;
}

AudioPlayer* SoundManager::SetAndPlaySound(const ClipRef& clip, Vec3, float pitchOffset,
                                           float spatialBlend, float volumeOffset) {
    if (!clip) return nullptr;
    AudioPlayer* audio = nullptr;
    bool pooled = false;
    Node* n = InstantiateAudio(clip->Name(), clip, audio, pooled);
    if (!n) return nullptr;
    audio->SetVolume((1 + volumeOffset) * (effectVolumeMultiply * effectVolume));
    // A pooled player may still be in the state its last sound left, so it is stopped before it
    // starts.
    audio->Stop();
    audio->Play();
    // The pitch varies evenly around 1: an offset of 0.15 gives something between 0.85 and 1.15.
    audio->SetPitch(pitchOffset == 0 ? 1.0f : 1.0f + Random::Range(-pitchOffset, pitchOffset));
    audio->SetSpatialBlend(spatialBlendMultiply * spatialBlend);
    const float after = clip->Length() + 0.1f;
    if (pooled) {
        // The flag must match where the node came from: CloneTemplate removes the
        // PoolObjectControl that this branch relies on.
        n->GetComponent<PoolObjectControl>()->DoDespawnDelay(after);
    } else {
        GameTools::DestroyDelay(n, after);
    }
    // The pointer is good for a short time only, because the node is destroyed or reused for
    // another sound after the delay. Keep it in a Handle, and do not take a live handle as proof
    // that it is still the same sound.
    return audio;
}

AudioPlayer* SoundManager::SetAndPlayLoopSound(const ClipRef& clip, Vec3, float pitchOffset,
                                               float spatialBlend, float volumeOffset) {
    if (!clip) return nullptr;
    AudioPlayer* audio = nullptr;
    if (!InstantiateLoopAudio(clip->Name(), clip, audio)) return nullptr;
    audio->SetVolume((1 + volumeOffset) * (effectVolumeMultiply * effectVolume));
    audio->Stop();
    audio->Play();
    audio->SetPitch(pitchOffset == 0 ? 1.0f : 1.0f + Random::Range(-pitchOffset, pitchOffset));
    audio->SetSpatialBlend(spatialBlendMultiply * spatialBlend);
    return audio;
}

void SoundManager::PlayButtonSound() {
    if (!buttonAudio) return;
    buttonAudio->SetVolume(effectVolume);
    // Stopping first lets quick presses restart the sound.
    buttonAudio->Stop();
    buttonAudio->Play();
}

void SoundManager::PlayTestSound(bool music) {
    if (!music) {
        PlayButtonSound();
        return;
    }
    if (!bgmAudio || !bgmAudio->clip) return;
    bgmAudio->Stop();
    bgmAudio->Play();
}

void SoundManager::PlayMainBgm() {
    if (!bgm || !bgmAudio) return;
    bgmAudio->Stop();
    bgmAudio->SetClip(bgm);
    // Looping stays off so that the tune can end and AutoPlayBgm can put bgmInterval between two
    // rounds.
    bgmAudio->SetLoop(false);
    bgmAudio->SetPitch(1);
    bgmAudio->PlayDelayed(1);
    StartTask("AutoPlayBgm", AutoPlayBgm());
}

void SoundManager::ChangeBGM(const ClipRef& audioClip) {
    // Asking for the tune already set leaves it running, so a ChangeBGM component enabled again
    // does not restart it.
    if (!bgmAudio || bgmAudio->clip == audioClip) return;
    // The old watch ends before the clip is changed, so that two watches do not restart the same
    // player.
    StopTask("AutoPlayBgm");
    bgmAudio->Stop();
    bgmAudio->SetClip(audioClip);
    bgmAudio->SetLoop(false);
    bgmAudio->SetPitch(1);
    bgmAudio->PlayDelayed(1);
    StartTask("AutoPlayBgm", AutoPlayBgm());
}

Task SoundManager::AutoPlayBgm() {
    // Real time, so that the music goes on while the game clock is stopped. The watch looks
    // again when the tune is due to end, and every few seconds meanwhile (it may be stopped or
    // paused from elsewhere).
    for (;;) {
        AudioPlayer* playing = bgmAudio.Get();
        const double left = playing ? playing->SecondsLeft() : 0.0;
        // With 42 seconds left it looks again after 5. The lower bound of 0.1 keeps the loop from
        // spinning without a wait when nothing is left or the player is gone.
        co_await WaitRealSeconds(static_cast<float>(std::clamp(left, 0.1, 5.0)));
        // Fetched again because the player may have been destroyed during the wait.
        AudioPlayer* audio = bgmAudio.Get();
        // A tune paused partway has a time other than 0 and is left alone; one that ended or was
        // stopped starts again after the interval.
        if (audio && audio->Time() == 0 && !audio->IsPlaying()) {
            audio->Stop();
            audio->PlayDelayed(bgmInterval);
        }
    }
}

void SoundManager::ChangeBgmVolume(float volume, bool isZeroMute) {
    // Kept even without a music player, since Start reads it later.
    bgmVolume = volume;
    if (!bgmAudio) return;
    bgmAudio->SetVolume(bgmVolumeMultiply * volume);
    bgmAudio->SetMute(volume == 0 && isZeroMute);
}

void SoundManager::ChangeEffectVolume(float v) {
    effectVolume = effectVolumeMultiply * v;
    for (AudioPlayer* p : node().GetComponentsInChildren<AudioPlayer>(false))
        if (p != bgmAudio.Get() && p->IsPlaying()) p->SetVolume(effectVolumeMultiply * v);
    // A paused loop fails the IsPlaying test above and would resume at its old volume, so loops
    // are also reached through their own list. Handles whose player is gone are skipped.
    for (auto& loopAudio : loopAudios)
        if (loopAudio) loopAudio->SetVolume(effectVolumeMultiply * v);
}

void SoundManager::LoadAudioState() {
    Wire(audioButton, [this] { OnAudioButtonClick(); });
    // With nothing saved the music is on; otherwise only a stored 1 means on.
    isAudioEnabled = Preferences::HasKey(audioKey) ? Preferences::GetInt(audioKey) == 1 : true;
    ChangeBgmVolume(isAudioEnabled ? 1.0f : 0.0f, true);
    DrawAudioIcons();
}

// Switches the music alone; effects keep their volume. The choice is stored at once for
// LoadAudioState to read at the next start.
void SoundManager::OnAudioButtonClick() {
    isAudioEnabled = !isAudioEnabled;
    ChangeBgmVolume(isAudioEnabled ? 1.0f : 0.0f, true);
    DrawAudioIcons();
    Preferences::SetInt(audioKey, isAudioEnabled ? 1 : 0);
}

void SoundManager::DrawAudioIcons() {
    if (audioEnabled) audioEnabled->SetEnabled(isAudioEnabled);
    if (audioDisabled) audioDisabled->SetEnabled(!isAudioEnabled);
}

}  // namespace app
