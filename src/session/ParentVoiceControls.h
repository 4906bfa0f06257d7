#pragma once
// A parent's recording of the scene card's description, from the card itself. The microphone
// button asks the parents' gate, then offers the hold button: held, it records through the
// capture device; let go, the recording is kept and read back, and the card speaks with it
// from then on. The remove button (shown while a recording exists) also asks the gate. Without
// a capture device the offer only says so.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundCapture.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/text/Translation.h"
#include "platform/ui/PointerTarget.h"

namespace app {

class AnimatedButton;
class CardVoice;
class TextLabel;

class ParentVoiceControls : public Component {
  public:
    /// Shorter recordings are taken for a slip of the finger and not kept.
    static constexpr float kShortestSeconds = 0.4f;
    static constexpr const char* kHoldPrompt = N_("按住红色按钮，把卡片读给孩子听，松开就录好了");
    static constexpr const char* kNoMicrophone = N_("没有找到麦克风，这台设备不能录音");
    static constexpr const char* kKept = N_("录音已保存");
    static constexpr const char* kNotKept = N_("录音没能保存，请再试一次");
    static constexpr const char* kTooShort = N_("录音太短了，请按住按钮说话");
    static constexpr const char* kRemoved = N_("录音已删除，又是原来的声音");

    Handle<AnimatedButton> recordButton, removeButton;
    /// Covers the card while recording is offered: the hold button and its prompt.
    Handle<Node> holdPanel;
    Handle<TextLabel> holdPrompt;
    Handle<CardVoice> voice;

    /// The text a recording reads: the open scene's description as the catalogue holds it.
    std::string Text() const;
    bool Offering() const;
    bool Recording() const { return capture_.Recording(); }

    /// The gate passed: offers the hold button, or says there is no capture device.
    void Offer();
    void BeginRecording();
    void EndRecording();
    /// Keeps mono samples as the recording of the card, closes the offer and reads it back;
    /// false (with a note, the offer left open) when it was too short or could not be written.
    bool Keep(const std::vector<int16_t>& samples, int sampleRate);
    /// The gate passed: removes the recording.
    void Remove();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Refresh();
    void CloseOffer();
    SoundCapture capture_;
};

/// The hold button: recording lasts as long as the press.
class HoldToRecord : public Component, public PointerTarget {
  public:
    Handle<ParentVoiceControls> controls;

    void OnPressBegin(const PointerEvent&) override;
    void OnPressEnd(const PointerEvent&) override;
};

}  // namespace app
