/*
 * Builds the smallest session in which stickers can be placed, pressed and saved, without reading
 * a scene file. SetUp creates the nodes, hands them to the interface manager and the session
 * controller, fills the catalogue and only then runs a frame, because the controller's start uses
 * those fields. A test then opens a scene, which creates the source buttons, and places stickers
 * through them or drives the pointer. The raw pointers kept here refer to nodes and components of
 * the current scene and are of no use after it is replaced.
 */
#pragma once
// A painting session built in code: a main camera of size 5 at the origin (72 pixels per world
// unit at 1280x720), an interface canvas with the tips root, the touch-blocking panel and the
// command buttons, the session controller with the sticker and source-button templates of the
// game, and a catalogue of test scenes in place of the authored one.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/SceneData.h"
#include "platform/core/Random.h"
#include "platform/input/BoxHitShape.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PushButton.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "session/ScreenBackground.h"
#include "sound/PlaySound.h"
#include "support/PointerDriver.h"
#include "support/ShippedScenes.h"
#include "support/TestRuntime.h"
#include "ui/AnimatedButton.h"
#include "ui/UiManager.h"

namespace app::test {

/// A family of `variants` emoji variants, each tagged `tag`.
inline PaintItemData Family(const std::string& id, const std::string& tag, int variants = 1,
                            bool animal = false) {
    static const char* glyphs[] = {"emoji:🌳", "emoji:🌲", "emoji:🌴", "emoji:🏠", "emoji:🚏"};
    PaintItemData f;
    f.buttonId = id;
    // The button shows the same glyph as variant 0.
    f.buttonImage = SpriteRef{glyphs[0]};
    for (int i = 0; i < variants; ++i) {
        SpriteData s;
        // The glyphs repeat after five: variant 5 looks like variant 0 again, but its id stays its
        // own.
        s.sprite = SpriteRef{glyphs[i % 5]};
        // Family("tree", "Tree", 3) gives tree-0, tree-1 and tree-2; Put relies on the "-0"
        // ending.
        s.spriteId = id + "-" + std::to_string(i);
        s.tag = tag;
        s.isAnimal = animal;
        f.spriteDatas.push_back(s);
    }
    return f;
}

class StickerFixture : public TestRuntime {
  protected:
    static constexpr int kUiLayer =
        5;  // interface elements on "Default" do not stop a sticker press

    void SetUp() override {
        TestRuntime::SetUp();
        Scene& scene = EmptyScene();
        Node* cam = scene.CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();

        // The background catch area behind every sticker.
        Node* bg = scene.CreateNode("Background");
        auto* box = bg->AddComponent<BoxHitShape>();
        // The view is 10 units high and about 17.8 wide at 1280x720, so a press on the picture
        // that misses the stickers still lands on this box.
        box->size = {40, 40};
        auto* bgView = bg->AddComponent<SpriteView>();
        // Far below the orders stickers get from their height and layer, which stay in the
        // hundreds in these tests.
        bgView->SetDrawOrder(-100000);
        bg->AddComponent<ScreenBackground>();

        canvasNode = scene.CreateNode("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
        // Without scaling, one layout unit is one pixel, so the button sizes below can be turned
        // into world units by dividing by 72.
        canvas->scaleWithScreen = false;
        Node* orderTexts = Ui("OrderTexts", canvasNode, {0, 0}, {1, 1});
        // The strip covers the lowest 15 percent of the screen, 108 of 720 pixels.
        Node* strip = Ui("Strip", canvasNode, {0, 0}, {1, 0.15f});
        Node* tips = Ui("Tips", canvasNode, {0, 0}, {1, 1});
        Node* stop = Ui("StopTouch", canvasNode, {0, 0}, {1, 1});
        stop->AddComponent<ImageWidget>()->color = {0, 0, 0, 0.01f};
        // It spans the whole screen, so left active it would take the presses meant for the
        // picture and the buttons.
        stop->SetActive(false);
        startPanel = Ui("StartPanel", canvasNode, {0, 0}, {1, 1});
        gamePanel = Ui("GamePanel", canvasNode, {0, 0}, {1, 1});
        // The session begins at the chooser, with the start panel shown and the game panel hidden
        // until a scene is opened.
        gamePanel->SetActive(false);
        chooser = Ui("Chooser", startPanel, {0, 0}, {1, 1});

        Node* uiNode = scene.CreateNode("UiManager");
        ui = uiNode->AddComponent<UiManager>();
        ui->tipsRoot = tips;
        ui->StopTouhPanel = stop;
        ui->startPanel = startPanel;
        ui->gamePanel = gamePanel;
        ui->tipUiTemplate = Template::Load("templates/TipUi.json");
        ui->choiceTipUiTemplate = Template::Load("templates/ChoiceTipUi.json");
        ui->autoHideTipUiTemplate = Template::Load("templates/AutoHideTipUi.json");

        Node* roots = scene.CreateNode("Picture");
        Node* stickers = roots->CreateChild("Stickers");
        // New stickers and copies scatter around this point. It also makes a sticker's local
        // height differ from its world height by 1, which tests that need exact heights undo by
        // moving the root to the origin.
        stickers->SetPosition({0, -1, 0});
        Node* decorations = roots->CreateChild("Decorations");
        complete = scene.CreateNode("Complete");
        uncomplete = scene.CreateNode("Uncomplete");
        successNode = scene.CreateNode("Success");
        success = successNode->AddComponent<PlaySound>();
        // Set before the first frame, so the success sound does not play by itself at the start.
        success->isPlayAwake = false;

        Node* gcNode = scene.CreateNode("GameControl");
        gc = gcNode->AddComponent<GameControl>();
        gc->paintItemRoot = stickers;
        gc->staticItemRoot = decorations;
        gc->paintItemTemplate = Template::Load("templates/PaintItem.json");
        gc->orderTextRoot = orderTexts;
        gc->paintItemButtonRoot = strip;
        gc->paintItemButtonTemplate = Template::Load("templates/PaintItemButton.json");
        gc->chooseSceneItemTemplate = Template::Load("templates/ChooseSceneItem.json");
        gc->chooseSceneItemRoot = chooser;
        gc->canvasRoot = canvas;
        gc->completeRoot = complete;
        gc->unCompleteRoot = uncomplete;
        gc->successSound = success;
        gc->doodleMaterial = Material::Outlined();
        gc->selectedDoodleMaterial = Material::Selected();
        // The list holds pointers to the controller's own fields, so this assignment fills them in
        // place; gc must be set by now. The list's order is also the order of the buttons along
        // the row.
        for (auto [field, name] : CommandButtons()) *field = Button(name);

        gc->sceneDataList.clear();
        for (int i = 0; i < 5; ++i) {
            auto s = std::make_shared<SceneData>();
            s->sceneName = "Scene " + std::to_string(i);
            // The family ids are the keys under which SourceButton finds the buttons once a scene
            // is open.
            s->paintItemDatas = {Family("tree", "Tree", 3), Family("home", "BixHome"),
                                 Family("stop", "BusStation"), Family("road", "Road"),
                                 Family("dog", "", 1, true)};
            // The first three carry the goals of the shipped scenes; the others have none.
            if (i < 3) s->goals = ShippedScene(static_cast<size_t>(i)).goals;
            gc->sceneDataList.push_back(s);
        }
        // Scene 4 is the free one. Scene 3 has no goals either but is not marked free, so the two
        // cases can be tested apart.
        gc->sceneDataList[4]->isFreedom = true;
        Step();  // Start: the chooser and the button wiring
    }

    std::vector<std::pair<Handle<AnimatedButton>*, std::string>> CommandButtons() {
        return {{&gc->layerUpButton, "LayerUp"},
                {&gc->layerDownButton, "LayerDown"},
                {&gc->deleatPaintItemButton, "Delete"},
                {&gc->restartPaintButton, "Restart"},
                {&gc->completedButton, "Next"},
                {&gc->backButton, "Back"},
                {&gc->copyButton, "Copy"},
                {&gc->sceneDesButton, "SceneDes"},
                {&gc->moveUpButton, "MoveUp"},
                {&gc->moveDownButton, "MoveDown"},
                {&gc->moveLeftButton, "MoveLeft"},
                {&gc->moveRightButton, "MoveRight"},
                {&gc->undoButton, "Undo"},
                {&gc->redoButton, "Redo"},
                {&gc->biggerButton, "Bigger"},
                {&gc->smallerButton, "Smaller"},
                {&gc->turnButton, "Turn"},
                {&gc->mirrorButton, "Mirror"}};
    }

    // With a size delta of zero the element fills exactly the part of its parent that the anchors
    // span.
    Node* Ui(const std::string& name, Node* parent, Vec2 anchorMin, Vec2 anchorMax) {
        Node* n = parent->CreateChild(name);
        n->SetLayer(kUiLayer);
        auto* r = n->AddComponent<LayoutRect>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetSizeDelta({0, 0});
        return n;
    }

    // A command button in a row along the top of the screen.
    AnimatedButton* Button(const std::string& name) {
        Node* n = gamePanel->CreateChild(name);
        n->SetLayer(kUiLayer);
        auto* r = n->AddComponent<LayoutRect>();
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        r->SetSizeDelta({64, 80});
        // The new button is already counted as a child, hence the minus one: the first stands at x
        // = 10, the second at 80, leaving 6 pixels between them. The last of the 18 ends at 10 +
        // 70 * 17 + 64 = 1264, still inside 1280. The row's lower edge is 90 pixels from the top,
        // which limits the picture area.
        r->SetAnchoredPosition(
            {10.0f + 70.0f * static_cast<float>(gamePanel->ChildCount() - 1), -10});
        n->AddComponent<ImageWidget>();
        return n->AddComponent<AnimatedButton>();
    }

    void Open(int sceneIndex) {
        // The index goes first, since LoadCurScene opens the scene it names.
        gc->curSceneIndex = sceneIndex;
        gc->LoadCurScene();
        Step(2);
    }

    PaintItemButton* SourceButton(const std::string& id) { return gc->buttons.at(id).Get(); }
    // Calls the button directly instead of clicking it, because the source buttons lie on one
    // another here and a click would reach the topmost.
    void PressSource(const std::string& id) {
        SourceButton(id)->OnPress();
        Step();
    }
    /// A placed sticker of a family's first variant at a world point, as a restored placement.
    PaintItem* Put(const std::string& family, Vec2 at, int order = 0) {
        // Runs no frame; step before reading what the sticker works out at its first one, such as
        // its draw order.
        PaintItem* p = SourceButton(family)->SetPaintItem(family + "-0", Vec3(at), order, {});
        return p;
    }
    void Click(const Handle<AnimatedButton>& button) {
        Vec2 at;
        // A failed assertion leaves only this helper, and the test goes on without the click.
        ASSERT_TRUE(PointerDriver::NodeScreenCenter(button->GetNode()->Path(), at));
        pointer.Click(at);
    }
    Node* LastTip() const {
        Node* tips = ui->tipsRoot.Get();
        // Counts down with the test before the decrement, so an empty root ends the loop at once
        // and the unsigned index never wraps inside it. A closed tip can still be listed as a
        // child while it is being destroyed, so those are passed over.
        for (size_t i = tips->ChildCount(); i-- > 0;)
            if (!tips->Child(i)->IsDestroying()) return tips->Child(i);
        return nullptr;
    }
    size_t OpenTips() const {
        size_t n = 0;
        for (size_t i = 0; i < ui->tipsRoot->ChildCount(); ++i)
            n += ui->tipsRoot->Child(i)->IsDestroying() ? 0 : 1;
        return n;
    }
    // Presses the named button of the newest open tip, "Yes" or "No" for instance. It runs no step
    // of its own, so callers step before they count the tips again.
    void Answer(const char* button) {
        Node* tip = LastTip();
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->Find(button), nullptr);
        pointer.ClickButton(tip->Find(button)->Path());
    }

    PointerDriver pointer;
    GameControl* gc = nullptr;
    UiManager* ui = nullptr;
    Canvas* canvas = nullptr;
    Node *canvasNode = nullptr, *startPanel = nullptr, *gamePanel = nullptr, *chooser = nullptr;
    Node *complete = nullptr, *uncomplete = nullptr, *successNode = nullptr;
    PlaySound* success = nullptr;
};

}  // namespace app::test
