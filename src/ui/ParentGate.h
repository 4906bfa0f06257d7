#pragma once
// The parents' gate: the one question asked before anything a young child should not do alone
// (leave the game, share, open an address, mail, clear progress). An adult holds a button for
// three seconds of real time while a ring of dots fills, then presses the one of three digits
// that is spelt out in words of the language shown ("七", "seven"). Three wrong answers close the
// gate for a minute. The setting "parent_gate": false (kiosks) lets every request through at once.
// The gate builds its own overlay canvas in the active scene the first time it is asked.
#include <array>
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"

namespace app {

class Node;
class PushButton;
class TextLabel;
class ImageWidget;

class ParentGate : public Component {
  public:
    using Callback = std::function<void()>;
    static constexpr float kHoldSeconds = 3;
    static constexpr double kLockSeconds = 60;
    static constexpr int kAllowedFailures = 3;
    static constexpr int kRingDots = 24;

    /// Asks the adult; `onPassed` runs once the gate is passed, never when it is cancelled or
    /// locked. `onRefused` runs when it closes without passing.
    static void Ask(Callback onPassed, Callback onRefused = nullptr);
    /// The gate of the active scene, made on first use.
    static ParentGate& Get();
    static bool Enabled();
    /// The number 1..9 as a word of the language shown ("七", "seven").
    static std::string Word(int number);

    bool IsOpen() const { return open_; }
    bool IsLocked() const;
    /// The answer of the question shown (0 before the hold is done).
    int Target() const { return choices_[target_]; }
    bool HoldDone() const { return holdDone_; }
    /// Closes without passing (the close button, Escape).
    void Cancel();

    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();
    void Open(Callback onPassed, Callback onRefused);
    void Close();
    void NewQuestion();
    void ShowStage();
    void Answer(size_t index);
    Task Hold();

    Callback pending_, refused_;
    bool open_ = false, holdDone_ = false;
    int failures_ = 0;
    double lockedUntil_ = -1;
    std::array<int, 3> choices_{};
    size_t target_ = 0;

    Node* panel_ = nullptr;
    Node* holdNode_ = nullptr;
    Node* questionNode_ = nullptr;
    PushButton* holdButton_ = nullptr;
    TextLabel* prompt_ = nullptr;
    TextLabel* word_ = nullptr;
    TextLabel* closeLabel_ = nullptr;
    TextLabel* holdLabel_ = nullptr;
    std::array<TextLabel*, 3> choiceLabels_{};
    std::array<ImageWidget*, kRingDots> ring_{};
};

}  // namespace app
