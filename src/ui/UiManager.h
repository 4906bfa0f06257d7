#pragma once
// UiManager: holds the main scene's interface panels and labels, shows the three kinds of tip
// (plain, choice, self-closing), each cloned from its template under the tips root with its
// text in the language in use (drawn again when it changes) and spoken, and
// blocks every touch while one or more callers ask for it. Tips are independent of each
// other; a pausing tip holds the pause id "Tip" until it is answered.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/SceneFile.h"
#include "platform/scene/Component.h"

namespace app {

class AnimatedButton;
class RichTextLabel;

class UiManager : public Component {
  public:
    static inline Handle<UiManager> Instance;

    Handle<Node> tipsRoot;
    Handle<Node> StopTouhPanel;
    Handle<RichTextLabel> sceneNameText;
    Handle<RichTextLabel> sceneDesText;
    Handle<Node> gamePanel;
    Handle<Node> startPanel;
    Handle<Node> capturePanel;
    Template tipUiTemplate;
    Template choiceTipUiTemplate;
    Template autoHideTipUiTemplate;
    Handle<AnimatedButton> captureDiscardButton;
    Handle<AnimatedButton> captureSaveButton;
    Handle<AnimatedButton> captureShareButton;
    Handle<AnimatedButton> captureColouringButton;  ///< "print to colour"
    /// One entry per touch block not yet resumed; duplicates allowed.
    std::vector<std::string> stopTouhId;

    using Callback = std::function<void()>;

    /// A text and a close button. The title is accepted and not shown.
    void ShowTips(const std::string& tip, const std::optional<std::string>& title = {},
                  Callback onClosed = nullptr, bool isPauseGame = false);
    /// A text and the buttons yes and no; the answer's callback runs before onClosed.
    void ShowChoiceTips(const std::string& tip, const std::optional<std::string>& title = {},
                        Callback onClosed = nullptr, bool isPauseGame = false,
                        Callback onYes = nullptr, Callback onNo = nullptr);
    /// A text that closes by itself after `waitTime` seconds of real time; it never pauses.
    void ShowAutoHitTips(const std::string& tip, float waitTime,
                         const std::optional<std::string>& title = {}, Callback onClosed = nullptr);
    void StopTouch(const std::string& id);
    void ResumeTouch(const std::string& id);

    void Awake() override;
    void OnDestroy() override;

  private:
    Node* MakeTip(const Template& tmpl, const std::string& tip);
    void AnswerOnBack(Node* tipNode, const char* child);
    void OnAnswer(Node* tipNode, const char* child, Callback answer, Callback onClosed,
                  bool isPauseGame);
};

}  // namespace app
