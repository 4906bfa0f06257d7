/*
 * Speaks the current scene's description while the component is enabled. Speak keeps the player it
 * starts in a handle, through which Silence stops it.
 */
#include "session/CardVoice.h"

#include "catalogue/GameSettings.h"
#include "platform/data/ComponentRegistry.h"
#include "session/GameControl.h"
#include "session/SceneText.h"
#include "sound/ParentVoice.h"
#include "sound/SoundManager.h"

namespace app {

RUNTIME_COMPONENT(CardVoice) {}

void CardVoice::OnEnable() {
    Speak();
}

void CardVoice::OnDisable() {
    Silence();
}

void CardVoice::Speak() {
    // Comes before the checks, so an earlier voice stops even when nothing new can be spoken, and
    // two calls don't overlap.
    Silence();
    GameControl* gc = GameControl::Instance.Get();
    if (!gc || !SoundManager::Instance || !Settings::GetBool(game_settings::kVoice, true)) return;
    const int index = gc->curSceneIndex;
    if (index < 0 || index >= static_cast<int>(gc->sceneDataList.size())) return;
    const std::string& des = gc->sceneDataList[static_cast<size_t>(index)]->sceneDes;
    if (ClipRef clip = VoiceOf(SceneDescriptionText(des)))
        player_ = SoundManager::Instance->SetAndPlaySound(clip, Vec3(), 0, 0, 0);
}

void CardVoice::Silence() {
    if (AudioPlayer* p = player_.Get()) p->Stop();
    player_.Reset();
}

}  // namespace app
