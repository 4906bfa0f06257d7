/*
 * Takes a parent's spoken version of the open scene's description from the gate to storage. The
 * description text is the key: it decides whether the buttons show and is what a recording is
 * stored, looked up and removed under. Two states steer the flow, the hold panel being active (an
 * offer is open) and the capture device recording. HoldToRecord passes its press and release on to
 * BeginRecording and EndRecording, and EndRecording hands the samples to Keep. An offer is closed
 * through CloseOffer, which also refreshes the two buttons.
 */
#include "session/ParentVoiceControls.h"

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/TextLabel.h"
#include "session/CardVoice.h"
#include "session/GameControl.h"
#include "session/SceneText.h"
#include "sound/ParentVoice.h"
#include "tools/GameTools.h"
#include "ui/AnimatedButton.h"
#include "ui/ParentGate.h"
#include "ui/UiManager.h"

namespace app {

RUNTIME_COMPONENT(ParentVoiceControls) {
    t.Field("recordButton", &ParentVoiceControls::recordButton);
    t.Field("removeButton", &ParentVoiceControls::removeButton);
    t.Field("holdPanel", &ParentVoiceControls::holdPanel);
    t.Field("holdPrompt", &ParentVoiceControls::holdPrompt);
    t.Field("voice", &ParentVoiceControls::voice);
}

RUNTIME_COMPONENT(HoldToRecord) {
    t.Field("controls", &HoldToRecord::controls);
}

namespace {

constexpr float kNoteSeconds = 2.5f;

void Note(const char* text) {
    if (UiManager::Instance) UiManager::Instance->ShowAutoHitTips(text, kNoteSeconds);
}

}  // namespace

// Empty when there is no game control or the scene index is out of range; Offer and Keep then do
// nothing.
std::string ParentVoiceControls::Text() const {
    const GameControl* gc = GameControl::Instance.Get();
    if (!gc || gc->curSceneIndex < 0 ||
        gc->curSceneIndex >= static_cast<int>(gc->sceneDataList.size()))
        return {};
    return SceneDescriptionText(
        gc->sceneDataList[static_cast<size_t>(gc->curSceneIndex)]->sceneDes);
}

bool ParentVoiceControls::Offering() const {
    return holdPanel && holdPanel->ActiveSelf();
}

void ParentVoiceControls::Start() {
    // The gate may answer after this component is gone, so the callbacks hold a handle and test it
    // before use.
    Handle<ParentVoiceControls> self(this);
    Wire(recordButton, [self] {
        ParentGate::Ask([self] {
            if (self) self->Offer();
        });
    });
    Wire(removeButton, [self] {
        ParentGate::Ask([self] {
            if (self) self->Remove();
        });
    });
    Refresh();
}

void ParentVoiceControls::OnEnable() {
    CloseOffer();
}

void ParentVoiceControls::OnDisable() {
    // Hiding the card in mid-recording drops the samples; the release that follows finds nothing
    // recording and keeps nothing.
    if (capture_.Recording()) (void)capture_.Stop();
    CloseOffer();
}

void ParentVoiceControls::Update() {
    capture_.Poll();
}

void ParentVoiceControls::Refresh() {
    const std::string text = Text();
    // A description of blanks alone counts as none, which hides both buttons.
    const bool hasText = text.find_first_not_of(" \t\r\n") != std::string::npos;
    if (recordButton) GameTools::SetObjActive(recordButton->GetNode(), hasText);
    if (removeButton)
        GameTools::SetObjActive(removeButton->GetNode(), hasText && HasParentVoice(text));
}

// The device is tried once before the hold button shows, so that a machine without one says
// so at once instead of after a press that records nothing.
void ParentVoiceControls::Offer() {
    if (Text().empty()) return;
    SoundCapture probe;
    if (!probe.Start()) {
        Note(kNoMicrophone);
        return;
    }
    (void)probe.Stop();
    if (voice) voice->Silence();
    if (holdPrompt) holdPrompt->SetText(Translation::Of(kHoldPrompt));
    GameTools::SetObjActive(holdPanel.Get(), true);
    if (recordButton) GameTools::SetObjActive(recordButton->GetNode(), false);
    if (removeButton) GameTools::SetObjActive(removeButton->GetNode(), false);
}

void ParentVoiceControls::CloseOffer() {
    GameTools::SetObjActive(holdPanel.Get(), false);
    Refresh();
}

void ParentVoiceControls::BeginRecording() {
    // A second press during a recording is ignored, so it does not restart the capture.
    if (!Offering() || capture_.Recording()) return;
    // Silenced before the capture starts, so the card's own voice does not run into the recording.
    if (voice) voice->Silence();
    if (!capture_.Start()) {
        CloseOffer();
        Note(kNoMicrophone);
    }
}

void ParentVoiceControls::EndRecording() {
    if (!capture_.Recording()) return;
    const std::vector<int16_t> samples = capture_.Stop();
    Keep(samples, SoundCapture::kSampleRate);
}

bool ParentVoiceControls::Keep(const std::vector<int16_t>& samples, int sampleRate) {
    const std::string text = Text();
    if (text.empty()) return false;
    // At 16000 samples a second the limit is 0.4 × 16000 = 6400 samples: 6399 are refused, 6400
    // pass.
    if (sampleRate <= 0 ||
        static_cast<float>(samples.size()) < kShortestSeconds * static_cast<float>(sampleRate)) {
        Note(kTooShort);
        return false;
    }
    try {
        StoreParentVoice(text, samples, sampleRate);
    } catch (const std::exception& e) {
        Log::Error(std::string("Voice: ") + e.what());
        Note(kNotKept);
        return false;
    }
    Note(kKept);
    // Comes after the store, so that the refresh inside it finds the new recording and shows the
    // remove button.
    CloseOffer();
    if (voice) voice->Speak();
    return true;
}

void ParentVoiceControls::Remove() {
    if (!RemoveParentVoice(Text())) return;
    CloseOffer();
    Note(kRemoved);
    if (voice) voice->Speak();
}

void HoldToRecord::OnPressBegin(const PointerEvent&) {
    if (controls) controls->BeginRecording();
}

// Passed on without asking whether the press started a recording, as EndRecording checks that
// itself.
void HoldToRecord::OnPressEnd(const PointerEvent&) {
    if (controls) controls->EndRecording();
}

}  // namespace app
