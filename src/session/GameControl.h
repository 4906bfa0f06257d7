#pragma once
// The controller of the main scene: loads the saved records and the scene catalogue when it is
// made, builds the scene chooser and wires the painting screen's buttons before its first
// frame, and builds a chosen scene (its source buttons, restored stickers and decorations).
// There is one, reached through Instance.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/PaintSceneData.h"
#include "catalogue/SceneData.h"
#include "platform/capture/ScreenshotService.h"
#include "platform/core/Math.h"
#include "platform/data/Curve.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteView.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextureWidget.h"
#include "session/StickerTransform.h"
#include "session/edits/EditJournal.h"
#include "session/edits/JournalFile.h"
#include "session/edits/Stickers.h"
#include "session/goals/Celebration.h"
#include "session/goals/GoalCheck.h"
#include "session/goals/GoalHint.h"
#include "session/goals/GoalStrip.h"
#include "sound/PlaySound.h"
#include "ui/AnimatedButton.h"
#include "ui/SpriteButton.h"

namespace app {

class PaintItem;
class PaintItemButton;

class GameControl : public Component {
  public:
    static inline Handle<GameControl> Instance;

    // Push buttons of the painting screen.
    Handle<AnimatedButton> layerUpButton, layerDownButton, deleatPaintItemButton,
        restartPaintButton;
    Handle<AnimatedButton> screenShotButton, screenShotButton_1, completedButton,
        saveSceneDataButton;
    Handle<AnimatedButton> backButton, sceneDesButton, copyButton;
    Handle<AnimatedButton> moveUpButton, moveDownButton, moveLeftButton, moveRightButton;
    Handle<AnimatedButton> undoButton, redoButton;
    /// Act on the selected sticker: a step bigger or smaller, a turn, a mirror.
    Handle<AnimatedButton> biggerButton, smallerButton, turnButton, mirrorButton;
    /// Shown in scenes with a sky: switches between day and night (optional).
    Handle<AnimatedButton> dayNightButton;
    /// Filled by the scene as it likes; the controller never reads it.
    std::vector<Handle<SpriteButton>> itemButtons;

    // Nodes and templates of the main scene.
    Handle<Node> paintItemRoot;   ///< placed stickers; new ones appear around it
    Handle<Node> staticItemRoot;  ///< fixed decorations
    Handle<Node> sceneDesPanel;
    Template paintItemTemplate;
    Handle<Node> orderTextRoot;
    Handle<Node> paintItemButtonRoot;  ///< the sticker strip
    Template paintItemButtonTemplate;
    Template chooseSceneItemTemplate;
    Handle<Node> chooseSceneItemRoot;
    Handle<Canvas> canvasRoot;
    Handle<Node> completeRoot, unCompleteRoot;
    /// The goals as pictures over the picture, and the reward of a finished scene (optional).
    Handle<GoalStrip> goalStrip;
    Handle<Celebration> celebration;
    /// The pulse and the pointing finger shown to a player stuck in a task scene (optional).
    Handle<GoalHint> goalHint;
    /// The painted ground under the stickers; each scene may bring its own picture.
    Handle<SpriteView> background;

    // Services, looks and sounds used by the sticker and capture commands.
    Handle<ScreenshotService> screenshotService;
    Handle<Camera> screenShotCamera;
    Material normalMaterial, doodleMaterial, selectedDoodleMaterial;
    Handle<PlaySound> captureSound, successSound;
    /// Played when a transform button changes a sticker (optional).
    Handle<PlaySound> transformSound;
    Handle<TextureWidget> captureImage;
    Curve animalMoveCave;

    // Tunables.
    /// The picture no control covers, in world units, less a grab margin: a sticker's centre
    /// stays in it. Measured when a scene is built and when the window changes shape.
    Rect pictureArea{-6, -4, 12, 8};
    static constexpr float pictureInset = 0.3f;
    Vec2 paintItemOffset{0.25f, 0.25f};
    float animalMoveCaveMultiply = 0.15f;
    float animalMoveTime = 0.4f;
    static constexpr float showOrderTime = 1.75f;
    static constexpr float showOrderSteadyTime = 1.0f;  ///< before the labels start to fade
    static constexpr float kScaleStep = 1.25f;          ///< one press of bigger or smaller
    static constexpr float kTurnStep = 15;              ///< degrees, one press of turn

    // Run-time state.
    std::vector<std::shared_ptr<SceneData>> sceneDataList;
    int curSceneIndex = 0;
    PaintSceneData curPaintSceneData;
    std::map<std::string, Handle<PaintItemButton>> buttons;
    Handle<PaintItem> curPaintItem, curSelectPaintItem, curClickedPaintItem;
    bool hasSave = true;
    /// The picture changed since it was last written: hasSave goes false, and a write still
    /// under way will not make it true.
    void MarkUnsaved() {
        hasSave = false;
        ++changes_;
    }
    std::string picturePath;
    Vec3 paintItemRootOffset;
    Vec3 origStaticItemRootPosition;
    float showOrderStartTime = 0;
    bool isScreenShot = false;
    bool isCheckingSceneComplete = false;
    bool isFreedom = false;
    bool hasCompleted = true;
    /// This visit's history of changes to the picture.
    EditJournal journal;
    /// Seconds without input after which a changed picture is saved; 0 never. The setting
    /// "autosave_idle_seconds" overrides it.
    float autoSaveIdleTime = 30;

    /// Rebuilds the scene chooser, one entry per scene with its thumbnail and title: the story's
    /// scenes first, in story order and joined by a path, then the others.
    void SetChooseSceneItems();
    /// The story's scene indices, read with the catalogue.
    std::vector<int> storyOrder;
    /// A scene whose saved progress meets its goals.
    bool SceneDone(int sceneIndex) const;
    /// Whether the chooser opens the scene (see StoryCardOpen).
    bool SceneOpen(int sceneIndex) const;
    /// Builds scene curSceneIndex (every caller passes curSceneIndex); isReset leaves out the
    /// saved placements.
    void LoadScene(int sceneIndex, bool isReset);
    void LoadCurScene();
    /// The next scene of the catalogue; on the last one logs "No Scene" and changes nothing.
    void NextScene();
    /// Shows the scene chooser in place of the painting screen, without keeping the picture.
    void LeaveToChooser();
    void ClearScenePaintData();
    /// Makes one fixed decoration at position plus the progress record's offset.
    /// Makes one fixed decoration; returns its node (null when the template is missing).
    Node* SetStaticItem(const SpriteRef& sprite, Vec3 position, const std::string& tag);

    // Selection and editing commands (GameControlEditing.cpp).
    /// Makes `paintItem` (or none) the selection: the old one takes doodleMaterial, the new
    /// one selectedDoodleMaterial.
    void SetSelectedPaintItem(PaintItem* paintItem);
    void SetClickedPaintItem(PaintItem* paintItem, bool isClicked);
    void DeletePaintItem(PaintItem* paintItem);
    /// A copy of the selected sticker at the drop point, layer 0, selected.
    void CopyPaintItem();
    /// Reloads the current scene without its saved placements, without asking.
    void RestartPaint();
    /// Moves every placed sticker and decoration and adds the move to paintItemRootOffset.
    void MoveAllItemButton(Vec3 move);
    /// The same move without a journal entry (a two-finger drag records its whole move once).
    void MovePicture(Vec3 move);
    /// Where a restart puts the picture: no stickers, the decorations moved to `offset`.
    PicturePlace PlaceAfterRestart(Vec3 offset) const;
    /// Clears the picture as one undoable step: every sticker goes and the picture moves back
    /// to the stored offset.
    void RestartPicture();

    // The history (GameControlHistory.cpp). Every change to the picture goes through these,
    // which make the scene unsaved.
    void DoEdit(std::unique_ptr<Edit> edit);
    void RecordEdit(std::unique_ptr<Edit> edit);
    void Undo();
    void Redo();
    /// Greys the undo and redo buttons when there is nothing to undo or redo.
    void RefreshHistoryButtons();

    // Leaving keeps the picture (GameControlLeaving.cpp).
    /// Saves the picture as the save button does, without the note, when it changed since the
    /// last save, and runs `then` once the thumbnail is written. A failed save says so and
    /// `then` does not run: the scene stays.
    void LeaveScene(std::function<void()> then);
    /// The window's close request: true to close now; false while the picture is being kept
    /// first (the game then quits itself) or when keeping it failed.
    bool OnCloseRequest();

    // The picture area (GameControlPictureArea.cpp).
    /// Measures the picture area on the painting screen and brings every sticker inside it.
    void UpdatePictureArea();
    /// `p` moved the shortest way into the picture area.
    Vec3 KeepInPicture(Vec3 p) const;
    /// Every placed sticker outside the picture area moved back to its edge.
    void BringStickersInside();
    /// While a sticker is dragged the controls fade to half and take no press.
    void SetControlsGiveWay(bool giveWay);

    // Completion check (GameControlCompletion.cpp).
    /// Requests a check; requests merge into one check one frame after the first.
    void CheckSceneComplete();

    // Pictures and progress saving (GameControlCapture.cpp).
    /// The picture buttons' command: a capture into the preview, unless one is under way.
    void SavePicture();
    void Capture();
    void OnCaptureEndDelegate();
    void OnDiscardCallback();
    void OnSaveCallback();
    void OnShareCallback();
    void OnColouringCallback();
    void Share();
    /// Stores the current scene's placements and offset, writes the save file and starts the
    /// thumbnail capture.
    /// False (with a note) when the progress was not written.
    bool SaveSceneData(bool isShowTip);
    /// The save button's and the idle save: SaveSceneData with the file encrypted and written
    /// on a thread of its own, so that a large picture does not stop the frames. The note (with
    /// isShowTip), the thumbnail and hasSave follow once the file is really written.
    void SaveSceneDataInBackground(bool isShowTip = true);

    // Day and night in scenes with a sky (GameControlDayNight.cpp). Night is a look only: the
    // picture, its saved progress and its history do not change.
    /// Tints the ground and the decorations to night and shows the decorations' night pictures,
    /// or back to day; nothing in a scene without a sky.
    void SetNight(bool night);
    bool IsNight() const { return isNight_; }

    /// Shows the chooser's titles and the open scene's texts in the language now chosen
    /// (GameControlLanguage.cpp); runs on every change of language.
    void RedrawTexts();

    /// Shows only the sticker strip, delete, undo, the camera and Back while the setting
    /// "small_child_mode" is on (GameControlParents.cpp); runs on every change of it.
    void ApplySmallChildMode();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int languageListener_ = 0;
    int settingsListener_ = 0;
    void WireParents();
    void UnwireParents();
    Node* GamePanel() const;
    int measuredWidth_ = 0, measuredHeight_ = 0;

    void WireButtons();
    void AddChooserEntry(int index, bool pathToNext);
    void ShowCover(Node* entry, const SceneData& scene);
    void ShowReplayBadge(Node* entry, int index);

    // Capture (GameControlCapture.cpp).
    void RegisterCaptureCallbacks();
    std::string ResolvePicturePath();
    // Building a scene (GameControlLoadScene.cpp).
    void ShowPaintingScreen();
    void SetSceneTexts(const std::string& name, const std::string& description);
    void DestroySourceButtons();
    void ClearStickerRegistries();
    void BuildSourceButton(const PaintItemData& family);
    void RestorePlacement(const PaintItemPositionData& placement);
    void MarkDecoration(Node* decoration, const std::string& tag);
    void PlaySceneMusic(const std::string& clip);
    /// Day/night (GameControlDayNight.cpp).
    void PrepareSky(const SceneData& scene);
    void AddSkyDecoration(Node* decoration, const StaticSpriteData& item);
    void WireDayNight();
    struct SkyDecoration {
        Handle<SpriteView> view;
        SpriteRef day, night;
    };
    std::vector<SkyDecoration> skyDecorations_;
    bool isNight_ = false;
    // The history and the journal on disk (GameControlHistory.cpp).
    void WireHistoryButtons();
    void HistoryStep(const std::function<bool()>& step);
    void StartVisit();
    void WriteJournal();
    std::unique_ptr<JournalFile> journalFile;
    std::string visitLine;
    // Leaving (GameControlLeaving.cpp).
    void WireLeaving();
    Task LeaveAfterSaving(std::function<void()> then);
    Task AutoSave();
    bool IsInScene() const;
    bool isLeaving = false;
    bool closeFailed = false;
    // The scene chooser (GameControlChooser.cpp).
    void PlayButtonSound();

    // Editing commands and completion check (GameControlEditing.cpp, GameControlCompletion.cpp).
    void WireEditingButtons();
    void LayerCommand(bool up);
    void TransformCommand(const std::function<void(StickerTransform&)>& change, const char* name);
    Task ShowAllOrder();
    void RestartCommand();
    void BackCommand();
    void NextSceneCommand();
    Task StartCheckSceneComplete();
    std::vector<goals::GoalProgress> CurrentGoalProgress() const;
    /// What the hint shows now (GameControlHint.cpp); none while the card is open.
    std::optional<GoalHint::Plan> HintPlan() const;

    // Pictures and progress saving (GameControlCapture.cpp).
    void WireCaptureButtons();
    void FitPreviewFrame();
    Vec2 previewRoom_, previewMargin_;
    Task SaveDataScreenShot(CaptureUse use);
    /// A capture not taken yet or a thumbnail not yet on disk.
    bool CaptureUnderWay() const;
    void GatherSceneData();
    void ReportUnsaved();
    void SavedNow(CaptureUse thumbnail = CaptureUse::File);
    Task FinishBackgroundSave(unsigned long changesAtSave, bool isShowTip);
    std::optional<SaveWrite> pendingWrite_;
    unsigned long changes_ = 0;
    Task ScreenShot();
    CaptureCallbacks::Id captureEndId = 0;
};

}  // namespace app
