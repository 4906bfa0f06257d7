/*
 * Hands its clip to the sound manager, once from Start or shortly after each enable, and does
 * nothing while there is no manager.
 */
#include "sound/ChangeBGM.h"

#include "platform/audio/ClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "sound/SoundManager.h"

namespace app {

RUNTIME_COMPONENT(ChangeBGM) {
    t.Field("bgm", &ChangeBGM::bgm);
    t.Field("isAutoStart", &ChangeBGM::isAutoStart);
    t.Field("isOnce", &ChangeBGM::isOnce);
    t.Method("Change", &ChangeBGM::Change);
}

void ChangeBGM::Change() {
    if (SoundManager* manager = SoundManager::Instance.Get()) manager->ChangeBGM(bgm);
}

void ChangeBGM::Start() {
    if (isAutoStart && isOnce) Change();
}

void ChangeBGM::OnEnable() {
    // The isOnce tests here and in Start exclude each other, so the first enable does not switch
    // twice.
    if (isAutoStart && !isOnce) StartTask("ChangeSoon", ChangeSoon());
}

Task ChangeBGM::ChangeSoon() {
    // Game time: while the game clock is stopped the switch waits.
    co_await WaitSeconds(0.1f);
    Change();
}

}  // namespace app
