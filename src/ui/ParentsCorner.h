#pragma once
// The parents' corner: the settings a parent changes, behind the parents' gate, opened from a
// button in a corner of the scene chooser. Music and effects volume (each with a test sound),
// the voice, the language, small-child mode, free mode, the idle save interval, clearing all
// progress (behind the gate again, asked twice, with one restore) and the version. Every change
// is kept in the settings file at once and takes effect through the settings' listeners.
// The corner builds its own overlay canvas, under the gate's, the first time it opens.
#include <array>
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace app {

class Node;
class PushButton;
class TextLabel;
class ImageWidget;

class ParentsCorner : public Component {
  public:
    /// The steps of the volume buttons, in percent, and of the idle save interval, in seconds.
    static constexpr int kVolumeStep = 10;
    static constexpr std::array<int, 6> kIdleSeconds{0, 15, 30, 60, 120, 300};

    /// Adds the corner's button to the chooser's panel, in its upper-left corner.
    static void AddButton(Node& panel);
    /// Asks the gate, then opens the corner.
    static void OpenBehindGate();
    /// The corner of the active scene, made on first use.
    static ParentsCorner& Get();

    void Open();
    void Close();
    bool IsOpen() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    struct Row {
        TextLabel* name = nullptr;
        TextLabel* value = nullptr;
        ImageWidget* look = nullptr;
    };
    void Build();
    Node* AddRow(const char* node, Vec2 position, Row& row);
    PushButton* AddTextButton(Node* parent, const char* name, Vec2 position, Vec2 size,
                              TextLabel** label);
    void Refresh();
    void StepVolume(const char* key, int delta);
    void TestSound(bool music);
    void Flip(const char* key, bool fallback);
    void NextIdleInterval();
    void UseLanguage(const std::string& language);
    void AskClear();
    void AskRestore();
    void Confirm(const char* question, std::function<void()> onYes);
    void EndConfirm();

    Node* panel_ = nullptr;
    Node* confirm_ = nullptr;
    TextLabel* title_ = nullptr;
    TextLabel* version_ = nullptr;
    TextLabel* question_ = nullptr;
    Row music_, effects_, voice_, language_, smallChild_, freeMode_, idleSave_;
    TextLabel* musicTest_ = nullptr;
    TextLabel* effectsTest_ = nullptr;
    TextLabel* clear_ = nullptr;
    TextLabel* restore_ = nullptr;
    PushButton* restoreButton_ = nullptr;
    ImageWidget* chinese_ = nullptr;
    ImageWidget* english_ = nullptr;
    std::function<void()> confirmed_;
    int languageListener_ = 0;
};

}  // namespace app
