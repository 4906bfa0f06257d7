/*
 * Keeps the untranslated text of a tip, so that each redraw and each spoken clip starts from the
 * same original. Showing a text draws it, hooks up the language listener and the speaker button,
 * then speaks. Hiding ends the voice, while the listener stays until destruction.
 */
#include "ui/TipText.h"

#include "catalogue/GameSettings.h"
#include "platform/core/Settings.h"
#include "platform/text/Translation.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "sound/SoundManager.h"
#include "sound/VoiceClips.h"

namespace app {

void TipText::Show(const std::string& original) {
    original_ = original;
    Draw();
    // A second call only swaps the text: adding the button's listener again would speak twice per
    // press.
    if (!listener_) {
        listener_ = Translation::OnChange([this] { Draw(); });
        if (Node* say = node().Find("Say"))
            if (auto* button = say->GetComponent<PushButton>())
                button->onClick.AddListener([this] { Speak(); });
    }
    Speak();
}

void TipText::Draw() {
    if (Node* text = node().Find("Tip"))
        if (auto* label = text->GetComponent<RichTextLabel>())
            label->SetText(Translation::Of(original_));
}

void TipText::Speak() {
    // Stopping comes before the setting is read, so a repeat never overlaps and a muted one still
    // silences the old voice.
    if (AudioPlayer* p = player_.Get()) p->Stop();
    player_.Reset();
    if (!SoundManager::Instance || !Settings::GetBool(game_settings::kVoice, true)) return;
    if (ClipRef clip = FindShownVoiceClip(original_))
        player_ = SoundManager::Instance->SetAndPlaySound(clip, Vec3(), 0, 0, 0);
}

void TipText::OnDisable() {
    if (AudioPlayer* p = player_.Get()) p->Stop();
    player_.Reset();
}

void TipText::OnDestroy() {
    if (listener_) Translation::RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace app
