/*
 * Takes one request at a time through a hold stage and a question stage before its callback runs.
 * Ask stores the callbacks and opens the panel; the Hold task watches the button, then NewQuestion
 * picks the digits and Answer passes, starts over or locks the gate. open_ and holdDone_ say which
 * stage is current, and ShowStage makes the open panel agree with them. The count of failures and
 * the lock outlast a closed panel.
 */
#include "ui/ParentGate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/runtime/BackCommand.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/text/Translation.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "ui/PanelParts.h"

namespace app {
namespace {

Handle<ParentGate> instance;

const Color kDim{0.05f, 0.07f, 0.12f, 0.92f};
const Color kButton{0.95f, 0.82f, 0.35f, 1};
const Color kChoice{0.55f, 0.78f, 0.95f, 1};
const Color kDotOff{1, 1, 1, 0.25f};
const Color kDotOn{0.45f, 0.9f, 0.5f, 1};

}  // namespace

std::string ParentGate::Word(int number) {
    // The catalogue spells the number in the language shown ("七", "seven").
    static const char* const kWords[] = {N_("一"), N_("二"), N_("三"), N_("四"), N_("五"),
                                         N_("六"), N_("七"), N_("八"), N_("九")};
    // Word(7) reads kWords[6]; a number outside 1 to 9 gives an empty string.
    return number >= 1 && number <= 9 ? Translation::Of(kWords[number - 1]) : "";
}

bool ParentGate::Enabled() {
    // Only the exact text "false" turns the gate off; a missing setting leaves it on.
    return Settings::GetString("parent_gate", "true") != "false";
}

ParentGate& ParentGate::Get() {
    if (!instance) {
        Scene* scene = Scene::Active();
        Node* root =
            scene ? scene->CreateNode("ParentGate") : Scene::Persistent().CreateNode("ParentGate");
        if (scene) Scene::DontDestroyOnLoad(root);
        // Awake has to run during this call, since it sets the `instance` that the return below
        // dereferences.
        root->AddComponent<ParentGate>();
    }
    return *instance.Get();
}

void ParentGate::Ask(Callback onPassed, Callback onRefused) {
    if (!onPassed) return;
    // With the gate off, onPassed runs before Ask returns; otherwise it runs later, from Answer.
    if (!Enabled()) {
        onPassed();
        return;
    }
    ParentGate& gate = Get();
    if (gate.open_) gate.Cancel();  // a second request replaces the first, which is refused
    gate.Open(std::move(onPassed), std::move(onRefused));
}

void ParentGate::Awake() {
    instance = this;
    Build();
}

void ParentGate::OnDestroy() {
    if (instance == this) instance.Reset();
}

bool ParentGate::IsLocked() const {
    // A lock set at real time 100 lasts until 160. The starting value of -1 means unlocked.
    return Clock::Main().RealTime() < lockedUntil_;
}

void ParentGate::Build() {
    Node* root = GetNode();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = 1000;  // over every screen and tip of the game
    panel_ = FillParent(root->CreateChild("Panel"));
    panel_->AddComponent<ImageWidget>()->SetColor(kDim);
    prompt_ = AddLabel(PlaceIn(panel_->CreateChild("Prompt"), {0, 380}, {1600, 120}), "", 64);
    prompt_->SetColor(Color::White());

    Node* close = PlaceIn(panel_->CreateChild("Close"), {820, 420}, {160, 120});
    Wire(Handle<PushButton>(AddColourButton(close, kChoice)), [this] { Cancel(); });
    closeLabel_ = AddLabel(close->CreateChild("Text"), "", 48);
    FillParent(close->Find("Text"));

    holdNode_ = PlaceIn(panel_->CreateChild("Hold"), {0, -40}, {520, 520});
    Node* hold = PlaceIn(holdNode_->CreateChild("Button"), {0, 0}, {260, 260});
    holdButton_ = AddColourButton(hold, kButton);
    holdLabel_ = AddLabel(FillParent(hold->CreateChild("Text")), "", 64);
    for (int i = 0; i < kRingDots; ++i) {
        // Dot 0 sits at the top and the angle falls by 15 degrees a dot, so the ring fills
        // clockwise: dot 6 has angle 0 and lands at (220, 0), on the right.
        const double a = std::numbers::pi / 2 - 2 * std::numbers::pi * i / kRingDots;
        Node* dot =
            PlaceIn(holdNode_->CreateChild("Dot" + std::to_string(i)),
                    {static_cast<float>(220 * std::cos(a)), static_cast<float>(220 * std::sin(a))},
                    {30, 30});
        ring_[static_cast<size_t>(i)] = dot->AddComponent<ImageWidget>();
    }

    questionNode_ = PlaceIn(panel_->CreateChild("Question"), {0, -40}, {1200, 600});
    word_ = AddLabel(PlaceIn(questionNode_->CreateChild("Word"), {0, 170}, {600, 200}), "", 160);
    word_->SetColor(Color::White());
    for (size_t i = 0; i < choiceLabels_.size(); ++i) {
        Node* choice = PlaceIn(questionNode_->CreateChild("Choice" + std::to_string(i)),
                               {(static_cast<float>(i) - 1) * 340, -120}, {260, 260});
        // The button passes its position, not its digit, since the digits change with each
        // question.
        Wire(Handle<PushButton>(AddColourButton(choice, kChoice)), [this, i] { Answer(i); });
        choiceLabels_[i] = AddLabel(FillParent(choice->CreateChild("Text")), "", 140);
    }
    BackCommand::Set(*panel_, [this] { Cancel(); });
    panel_->SetActive(false);
}

void ParentGate::Open(Callback onPassed, Callback onRefused) {
    pending_ = std::move(onPassed);
    refused_ = std::move(onRefused);
    open_ = true;
    holdDone_ = false;
    panel_->SetActive(true);
    ShowStage();
    StopTask("Hold");
    // A locked gate still opens, to show the message to wait, but starts no hold.
    if (!IsLocked()) StartTask("Hold", Hold());
}

void ParentGate::Cancel() {
    // Close clears both callbacks, so the refusal is taken out first. It runs last, when the gate
    // is already shut and can be asked again.
    Callback refused = std::move(refused_);
    Close();
    if (refused) refused();
}

// Drops both callbacks without running them. failures_ and lockedUntil_ are left alone, so closing
// and asking again does not wipe out wrong answers.
void ParentGate::Close() {
    StopTask("Hold");
    pending_ = nullptr;
    refused_ = nullptr;
    open_ = false;
    holdDone_ = false;
    panel_->SetActive(false);
}

void ParentGate::ShowStage() {
    const bool locked = IsLocked();
    // At most one of the two stages is shown, and neither while the gate is locked.
    holdNode_->SetActive(!locked && !holdDone_);
    questionNode_->SetActive(!locked && holdDone_);
    closeLabel_->SetText(Translation::Of(N_("关闭")));
    holdLabel_->SetText(Translation::Of(N_("按住")));
    if (locked)
        prompt_->SetText(Translation::Of(N_("请一分钟后再试")));
    else if (holdDone_)
        prompt_->SetText(Translation::Of(N_("请按下这个数字")));
    else
        prompt_->SetText(Translation::Of(N_("请家长按住按钮三秒")));
    for (ImageWidget* dot : ring_) dot->SetColor(kDotOff);
}

void ParentGate::NewQuestion() {
    // Three different digits from 1 to 9; the word names one of them.
    std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // If the shuffled list begins 7, 2, 5, the choices become 2, 5, 7; with target_ at 1 the word
    // is the one for 5, and the middle button is right.
    std::shuffle(digits.begin(), digits.end(), Random::Engine());
    std::copy_n(digits.begin(), choices_.size(), choices_.begin());
    std::sort(choices_.begin(), choices_.end());
    target_ = static_cast<size_t>(Random::Range(0, static_cast<int>(choices_.size())));
    word_->SetText(Word(choices_[target_]));
    std::string shown;
    for (size_t i = 0; i < choices_.size(); ++i) {
        choiceLabels_[i]->SetText(std::to_string(choices_[i]));
        shown += (i ? " " : "") + std::to_string(choices_[i]);
    }
    // What the screen shows, for a parent puzzled that the gate stays shut (and for the tests
    // that pass it as a parent would).
    Log::Info("Parents' gate: asked for " + std::to_string(choices_[target_]) + " among " + shown);
}

Task ParentGate::Hold() {
    float held = 0;
    while (!holdDone_) {
        co_await NextFrame();
        // Letting go starts the hold again: a tap or a quick press never opens the gate.
        held = holdButton_->IsPressed() ? held + Clock::Main().RealDeltaTime() : 0;
        // Rounds down: 1.5 of 3 seconds light 12 of the 24 dots, and the last one lights only at
        // the full time.
        const int lit = static_cast<int>(held / kHoldSeconds * kRingDots);
        for (int i = 0; i < kRingDots; ++i)
            ring_[static_cast<size_t>(i)]->SetColor(i < lit ? kDotOn : kDotOff);
        if (held >= kHoldSeconds) {
            // Ends the loop after this pass. The digits are chosen before ShowStage reveals them.
            holdDone_ = true;
            NewQuestion();
            ShowStage();
        }
    }
}

void ParentGate::Answer(size_t index) {
    if (!open_ || !holdDone_) return;
    if (index == target_) {
        failures_ = 0;
        // Taken out before Close clears it and run afterwards, so that it may open the gate again
        // for another request.
        Callback passed = std::move(pending_);
        Close();
        if (passed) passed();
        return;
    }
    // The first two wrong answers fall through to a new hold and question; the third locks. The
    // count then restarts at 0, so three more tries follow the lock.
    if (++failures_ >= kAllowedFailures) {
        failures_ = 0;
        lockedUntil_ = Clock::Main().RealTime() + kLockSeconds;
        Log::Info("Parents' gate: three wrong answers, closed for a minute");
        Cancel();
        return;
    }
    // Hold loops only while holdDone_ is false, so it must be cleared before the task starts.
    holdDone_ = false;
    ShowStage();
    StopTask("Hold");
    StartTask("Hold", Hold());
}

}  // namespace app
