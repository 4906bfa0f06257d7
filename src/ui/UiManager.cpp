/*
 * Builds tips from templates and routes their answers, and keeps the list of touch blocks behind
 * one blocking panel. A tip is made first, then the game is paused if asked, then its buttons and
 * the back command are attached. Button presses and Escape end in the same listener, which runs
 * the callbacks, destroys the tip and resumes the game. Self-closing tips skip that path and leave
 * the closing to their own timer. The load and save code reaches the tips through two static hooks
 * set while the manager lives.
 */
#include "ui/UiManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/BackCommand.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "tools/GameTools.h"
#include "ui/AnimatedButton.h"
#include "ui/ParentGate.h"
#include "ui/TipAutoHide.h"
#include "ui/TipText.h"

namespace app {

namespace {
constexpr const char* kTipPause = "Tip";

// Quitting leaves the game, so the tip's close asks the parents' gate; refused, the tip comes
// back, since play cannot go on after a failed load.
void ShowLoadError(const std::string& tip) {
    if (!UiManager::Instance) return;
    // The text is captured by value in both lambdas, because they run long after this call has
    // returned, and a refusal needs it to show the same tip again.
    UiManager::Instance->ShowTips(
        tip, {},
        [tip] { ParentGate::Ask([] { Runtime::Get().Quit(); }, [tip] { ShowLoadError(tip); }); },
        true);
}
}  // namespace

void UiManager::Awake() {
    Instance = this;
    // The start-up load shows its failure here: a pausing tip whose close ends the program.
    GameDataManager::showLoadErrorTip = ShowLoadError;
    // A save that reads but cannot be written back: a plain tip, play goes on.
    GameDataManager::showSaveUnavailableTip = [](const std::string& tip) {
        // Instance is looked up when the hook runs, so a manager that has gone makes this do
        // nothing.
        if (Instance) Instance->ShowTips(tip, {}, nullptr, false);
    };
}

void UiManager::OnDestroy() {
    // A manager that has been replaced must leave the hooks alone, since they now serve the newer
    // one.
    if (Instance != this) return;
    Instance.Reset();
    GameDataManager::showLoadErrorTip = nullptr;
    GameDataManager::showSaveUnavailableTip = nullptr;
}

Node* UiManager::MakeTip(const Template& tmpl, const std::string& tip) {
    Node* node = Instantiate(tmpl, tipsRoot.Get());
    // With no node the callers return early: nothing is paused and no callback runs.
    if (!node) return nullptr;
    node->AddComponent<TipText>()->Show(tip);
    return node;
}

// Attaches one answer to one button of a tip. A choice tip calls this twice, and both listeners
// share the tip's fate: whichever runs first marks the node as destroying, which disables the
// other.
void UiManager::OnAnswer(Node* tipNode, const char* child, Callback answer, Callback onClosed,
                         bool isPauseGame) {
    Node* buttonNode = tipNode->Find(child);
    auto* button = buttonNode ? buttonNode->GetComponent<PushButton>() : nullptr;
    if (!button) return;
    // The listener holds a handle rather than the raw pointer, so it can tell when the tip is
    // gone.
    Handle<Node> tip(tipNode);
    button->onClick.AddListener([tip, answer, onClosed, isPauseGame] {
        // A second press in the frame the tip goes away must not answer twice.
        if (!tip || tip->IsDestroying()) return;
        // The callbacks run before the tip is destroyed and before the game resumes, so they still
        // see both the tip and the pause.
        if (answer) answer();
        if (onClosed) onClosed();
        Destroy(tip.Get());
        if (isPauseGame) GameTools::GameResume(kTipPause);
    });
}

// Escape on a dialog answers it as its given button does; it is the newest back command, so
// the dialog closes before anything behind it.
void UiManager::AnswerOnBack(Node* tipNode, const char* child) {
    Node* buttonNode = tipNode->Find(child);
    auto* button = buttonNode ? buttonNode->GetComponent<PushButton>() : nullptr;
    if (!button) return;
    Handle<PushButton> handle(button);
    // Invoking the button's own event keeps one path for both inputs, including the guard against
    // a second answer.
    BackCommand::Set(*tipNode, [handle] {
        if (handle) handle->onClick.Invoke();
    });
}

void UiManager::ShowTips(const std::string& tip, const std::optional<std::string>&,
                         Callback onClosed, bool isPauseGame) {
    Node* node = MakeTip(tipUiTemplate, tip);
    if (!node) return;
    // Pausing waits until the tip exists; otherwise a failed clone would hold the game with
    // nothing on screen to release it.
    if (isPauseGame) GameTools::GamePause(kTipPause);
    OnAnswer(node, "Close", nullptr, std::move(onClosed), isPauseGame);
    AnswerOnBack(node, "Close");
}

void UiManager::ShowChoiceTips(const std::string& tip, const std::optional<std::string>&,
                               Callback onClosed, bool isPauseGame, Callback onYes, Callback onNo) {
    Node* node = MakeTip(choiceTipUiTemplate, tip);
    if (!node) return;
    if (isPauseGame) GameTools::GamePause(kTipPause);
    // onClosed is copied into both listeners because either may be the one to run, while onYes and
    // onNo each have a single user and are moved.
    OnAnswer(node, "Yes", std::move(onYes), onClosed, isPauseGame);
    OnAnswer(node, "No", std::move(onNo), onClosed, isPauseGame);
    AnswerOnBack(node, "No");
}

void UiManager::ShowAutoHitTips(const std::string& tip, float waitTime,
                                const std::optional<std::string>&, Callback onClosed) {
    // No back command is set here, so Escape does not answer this kind of tip.
    Node* node = MakeTip(autoHideTipUiTemplate, tip);
    if (!node) return;
    node->AddComponent<TipAutoHide>()->CloseAfter(waitTime, std::move(onClosed));
}

void UiManager::StopTouch(const std::string& id) {
    // Entries are counted, not merged: after two stops with "a", one resume with "a" leaves one
    // entry and the panel stays up.
    stopTouhId.push_back(id);
    GameTools::SetObjActive(StopTouhPanel.Get(), true);
    Log::Info("StopTouch: " + id);
}

void UiManager::ResumeTouch(const std::string& id) {
    auto it = std::find(stopTouhId.begin(), stopTouhId.end(), id);
    // Only one matching entry goes; an id that was never stopped removes nothing and cannot lift
    // another caller's block.
    if (it != stopTouhId.end()) stopTouhId.erase(it);
    if (stopTouhId.empty()) GameTools::SetObjActive(StopTouhPanel.Get(), false);
    Log::Info("ResumeTouch: " + id);
}

RUNTIME_COMPONENT(UiManager) {
    // Each string is written separately from the member it binds, so renaming a member leaves its
    // registered name unchanged.
    t.Field("tipsRoot", &UiManager::tipsRoot);
    t.Field("StopTouhPanel", &UiManager::StopTouhPanel);
    t.Field("sceneNameText", &UiManager::sceneNameText);
    t.Field("sceneDesText", &UiManager::sceneDesText);
    t.Field("gamePanel", &UiManager::gamePanel);
    t.Field("startPanel", &UiManager::startPanel);
    t.Field("capturePanel", &UiManager::capturePanel);
    t.Field("tipUiTemplate", &UiManager::tipUiTemplate);
    t.Field("choiceTipUiTemplate", &UiManager::choiceTipUiTemplate);
    t.Field("autoHideTipUiTemplate", &UiManager::autoHideTipUiTemplate);
    t.Field("captureDiscardButton", &UiManager::captureDiscardButton);
    t.Field("captureSaveButton", &UiManager::captureSaveButton);
    t.Field("captureShareButton", &UiManager::captureShareButton);
    t.Field("captureColouringButton", &UiManager::captureColouringButton);
    t.Method("StopTouch", &UiManager::StopTouch);
    t.Method("ResumeTouch", &UiManager::ResumeTouch);
}

}  // namespace app
