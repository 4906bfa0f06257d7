#include "sound/ChangeBGM.h"

#include "platform/audio/ClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/time/TimerService.h"
#include "sound/SoundManager.h"

namespace bix {

BIX_COMPONENT(ChangeBGM) {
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
    // Game time: while the game clock is stopped the switch waits.
    if (isAutoStart && !isOnce)
        TimerService::Main().After(
            0.1f, [this] { Change(); }, false, this);
}

}  // namespace bix
