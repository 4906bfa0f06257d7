// The edit journal over the painting session: every entry type undone and redone exactly
// (positions, variants, layers, order and order labels, draw orders, the save's records), the
// edge cases of identities across copy and delete, the reach of the history and what an undo
// does to the saved state.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/SpriteView.h"
#include "platform/ui/TextLabel.h"
#include "session/StickerFixture.h"

namespace app {

// Compares four fields only; a record's scale, rotation and flipX take no part, and Picture
// compares transforms through a vector of its own. It stands in app, not in the unnamed namespace
// below, because the comparison of two std::vectors finds it by argument-dependent lookup.
bool operator==(const PaintItemPositionData& a, const PaintItemPositionData& b) {
    return a.buttonId == b.buttonId && a.spriteId == b.spriteId &&
           a.itemPosition == b.itemPosition && a.order == b.order;
}

namespace {

// Everything an undo must give back, in the registry's (and so the save's) order.
struct Picture {
    // stickers, drawOrders, orderLabels and transforms run in parallel: index i means the same
    // sticker in all four. Since the order of the elements counts in the comparison, a sticker
    // that comes back at another place in the registry makes two pictures differ.
    std::vector<PaintItemPositionData> stickers;
    std::vector<int> drawOrders;
    std::vector<std::string> orderLabels;
    // Indexed by PaintItem::staticItems, so these have no relation to the sticker indexes above.
    std::vector<Vec3> decorations;
    std::vector<StickerTransform> transforms;
    Vec3 offset;
    bool operator==(const Picture&) const = default;
};

std::string Describe(const Picture& p) {
    std::string s =
        "offset (" + std::to_string(p.offset.x) + "," + std::to_string(p.offset.y) + ")";
    // Indexes the other vectors by the sticker's position without a check, so it needs a Picture
    // whose parallel vectors have equal length, as Now() fills them.
    for (size_t i = 0; i < p.stickers.size(); ++i) {
        const auto& r = p.stickers[i];
        s += "\n  " + r.buttonId + "/" + r.spriteId + " (" + std::to_string(r.itemPosition.x) +
             "," + std::to_string(r.itemPosition.y) + ") layer " + std::to_string(r.order) +
             " draw " + std::to_string(p.drawOrders[i]) + " label " + p.orderLabels[i] + " scale " +
             std::to_string(p.transforms[i].scale) + " turn " +
             std::to_string(p.transforms[i].rotation) + (p.transforms[i].flipX ? " mirrored" : "");
    }
    for (Vec3 d : p.decorations)
        s += "\n  decoration (" + std::to_string(d.x) + "," + std::to_string(d.y) + ")";
    return s;
}

class EditJournalTest : public test::StickerFixture {
  protected:
    void SetUp() override {
        StickerFixture::SetUp();
        StaticSpriteData sun{.sprite = SpriteRef{"emoji:🌴"}, .position = {-4, 2, 0}};
        StaticSpriteData hill{.sprite = SpriteRef{"emoji:🏠"}, .position = {3.3f, 1.1f, 0}};
        // Has to be in the scene data before Open(0), which builds the scene from it; the two
        // decorations give the whole-picture moves something besides stickers to shift.
        gc->sceneDataList[0]->staticItems = {sun, hill};
        Open(0);
        // The last argument becomes the layer: tests below count on a starting at layer 1. Putting
        // the three stickers leaves nothing to undo, so each test begins with an empty history.
        a = Put("tree", {-2.1f, 0.3f}, 1);
        b = Put("home", {0.7f, -1.3f}, -1);
        c = Put("stop", {2.9f, 1.7f});
        Step();
        gc->SetSelectedPaintItem(nullptr);
        gc->hasSave = true;
    }

    // Reads the live objects, not the journal or the save data, so a comparison shows what the
    // scene really holds. A sticker without an order label gives "-", which keeps the vectors the
    // same length.
    static Picture Now() {
        Picture p{.offset = GameControl::Instance->paintItemRootOffset};
        for (PaintItem* item : PaintItem::allPaintItems) {
            p.stickers.push_back({item->paintItemButton->buttonId, item->id,
                                  item->GetNode()->Position(), item->offsetOrder});
            p.drawOrders.push_back(item->spriteRenderer->DrawOrder());
            p.orderLabels.push_back(item->orderText ? item->orderText->Text() : "-");
            p.transforms.push_back(item->Transform());
        }
        for (PaintItem* item : PaintItem::staticItems)
            p.decorations.push_back(item->GetNode()->Position());
        return p;
    }
    // What the save button would store now.
    std::vector<PaintItemPositionData> SaveRecords() {
        // Emptied first, or records from an earlier call, such as that of a sticker deleted since,
        // could remain among the new ones. The call overwrites the scene's current record list as
        // a side effect.
        gc->curPaintSceneData.paintItemsData.clear();
        for (PaintItem* item : PaintItem::allPaintItems) item->SavePosition();
        return gc->curPaintSceneData.paintItemsData;
    }
    void Select(PaintItem* item) { gc->SetSelectedPaintItem(item); }
    // Gives the first match in registry order, so with several stickers of one button the earliest
    // wins; null when there is none.
    static PaintItem* StickerOf(const std::string& button) {
        for (PaintItem* item : PaintItem::allPaintItems)
            if (item->paintItemButton && item->paintItemButton->buttonId == button) return item;
        return nullptr;
    }
    // Runs a frame after the undo, so that a comparison sees the picture as an update leaves it.
    // Tests that need many undos in a row call gc->Undo() directly.
    void Undo() {
        gc->Undo();
        Step();
    }
    void Redo() {
        gc->Redo();
        Step();
    }

    // Borrowed pointers. Once a test deletes one of these stickers it must not use the pointer
    // again, even after undoing the delete.
    PaintItem *a = nullptr, *b = nullptr, *c = nullptr;
};

struct Case {
    const char* name;
    std::function<void()> before;   // brings the picture to the state before
    std::function<void()> command;  // the command under test
};

class EditEntries : public EditJournalTest {
  public:
    // Takes one command through undo, redo and undo again, comparing the full picture each time.
    // The second undo shows that a redo leaves a step that can itself be undone. It ends in the
    // state before the command, with that command waiting as a redo.
    void Run(const Case& k) {
        SCOPED_TRACE(k.name);
        if (k.before) k.before();
        Step();
        const Picture before = Now();
        const auto savedBefore = SaveRecords();
        k.command();
        Step(2);
        const Picture after = Now();
        // Without this a command that did nothing would pass every check below, since before and
        // after would be the same picture.
        ASSERT_NE(after, before) << "the command changed nothing";
        EXPECT_FALSE(gc->hasSave);
        EXPECT_TRUE(gc->journal.CanUndo());

        // Marks the edit as saved, so the false expected after the undo has to come from the undo
        // itself.
        gc->hasSave = true;
        Undo();
        EXPECT_EQ(Now(), before) << "undo gave\n"
                                 << Describe(Now()) << "\nnot\n"
                                 << Describe(before);
        EXPECT_EQ(SaveRecords(), savedBefore);
        EXPECT_FALSE(gc->hasSave) << "an undo after a save leaves the scene unsaved";
        Redo();
        EXPECT_EQ(Now(), after) << "redo gave\n" << Describe(Now()) << "\nnot\n" << Describe(after);
        Undo();
        EXPECT_EQ(Now(), before);
        EXPECT_TRUE(gc->journal.CanRedo());
    }
    void DragSticker(PaintItem* item, Vec2 to) {
        const Vec3 at = item->GetNode()->Position();
        pointer.DragWorld({at.x, at.y}, to);
    }
};

TEST_F(EditEntries, EveryEntryTypeUndoesAndRedoesExactly) {
    // The lambdas read a, b and c through this when they run, not when the table is built. That is
    // how the pointers looked up again after one case reach the next.
    const std::vector<Case> cases = {
        {"place from a source button", nullptr, [this] { PressSource("home"); }},
        {"variant flip of one button", [this] { PressSource("tree"); },
         [this] { PressSource("tree"); }},
        {"drag from press to release", nullptr,
         [this] {
             // The whole drag has to be a single step: Run undoes once and expects the sticker
             // back where the press found it.
             DragSticker(b, {-3.3f, -2.2f});
         }},
        {"layer up", [this] { Select(a); }, [this] { Click(gc->layerUpButton); }},
        {"layer down", [this] { Select(b); }, [this] { Click(gc->layerDownButton); }},
        {"copy", [this] { Select(a); }, [this] { Click(gc->copyButton); }},
        {"delete of a sticker in the middle", [this] { Select(b); },
         [this] { Click(gc->deleatPaintItemButton); }},
        {"move the whole picture", nullptr, [this] { Click(gc->moveLeftButton); }},
        {"bigger", [this] { Select(a); }, [this] { Click(gc->biggerButton); }},
        {"smaller", [this] { Select(b); }, [this] { Click(gc->smallerButton); }},
        {"turn", [this] { Select(c); }, [this] { Click(gc->turnButton); }},
        {"mirror of a turned sticker",
         [this] {
             Select(a);
             Click(gc->turnButton);
         },
         [this] { Click(gc->mirrorButton); }},
        {"copy of a grown, turned, mirrored sticker",
         [this] {
             Select(b);
             Click(gc->biggerButton);
             Click(gc->turnButton);
             Click(gc->mirrorButton);
         },
         [this] { Click(gc->copyButton); }},
        {"restart, asked and answered yes", [this] { Click(gc->moveUpButton); },
         [this] {
             // The move up beforehand gives the picture an offset, so undoing the restart has to
             // bring back that offset as well as the stickers.
             Click(gc->restartPaintButton);
             Answer("Yes");
         }},
    };
    for (const Case& k : cases) {
        Run(k);
        // Each case starts from the same three stickers.
        while (gc->journal.CanUndo()) Undo();
        // Run leaves its command undone and the loop above undoes what the case's preparation did,
        // so all of it is still waiting as redos. Clearing drops them and the next case starts
        // with an empty history.
        gc->journal.Clear();
        // An undone delete brings its sticker back as a new one.
        a = StickerOf("tree"), b = StickerOf("home"), c = StickerOf("stop");
    }
}

TEST_F(EditJournalTest, TransformButtonsStepWithinTheBoundsAndACopyAndTheSaveKeepTheTransform) {
    Select(a);
    // Eight clicks are enough to go from scale 1 to the upper bound, and the twelve further down
    // from there to the lower one; surplus clicks have to stay on the bound.
    for (int i = 0; i < 8; ++i) Click(gc->biggerButton);
    EXPECT_FLOAT_EQ(a->Transform().scale, StickerTransform::kMaxScale);
    const size_t steps = gc->journal.UndoSteps();
    Click(gc->biggerButton);  // at the bound: no step
    EXPECT_EQ(gc->journal.UndoSteps(), steps);
    for (int i = 0; i < 12; ++i) Click(gc->smallerButton);
    EXPECT_FLOAT_EQ(a->Transform().scale, StickerTransform::kMinScale);
    Click(gc->turnButton);
    EXPECT_FLOAT_EQ(a->Transform().rotation, -GameControl::kTurnStep);
    Click(gc->mirrorButton);
    EXPECT_TRUE(a->Transform().flipX);
    // Mirroring a turned sticker also reverses its turn, as a real mirror image would: -kTurnStep
    // becomes +kTurnStep.
    EXPECT_FLOAT_EQ(a->Transform().rotation, GameControl::kTurnStep);
    EXPECT_TRUE(a->spriteRenderer->FlipX());
    Click(gc->copyButton);
    // A copy joins the registry at the end, so back() is the new sticker.
    PaintItem* copy = PaintItem::allPaintItems.back();
    ASSERT_NE(copy, a);
    EXPECT_EQ(copy->Transform(), a->Transform());
    // The node's scale stays positive although the sticker is mirrored: the flip is in the sprite
    // renderer, not in a negative x scale.
    EXPECT_FLOAT_EQ(copy->GetNode()->LocalScale().x, StickerTransform::kMinScale);
    const auto records = SaveRecords();
    EXPECT_FLOAT_EQ(records[0].scale, StickerTransform::kMinScale);
    EXPECT_FLOAT_EQ(records[0].rotation, GameControl::kTurnStep);
    EXPECT_TRUE(records[0].flipX);
    // Records follow the registry, so index 0 is a and index 1 is b, which no button has touched
    // and which keeps the plain transform.
    EXPECT_EQ(records[1].scale, 1);
    EXPECT_FALSE(records[1].flipX);
    // The journal line of a button step says what changed.
    const auto line = nlohmann::json::parse(gc->journal.Lines().at(gc->journal.Lines().size() - 2));
    // The copy was the last command and wrote the last line, so the second last belongs to the
    // mirror click.
    EXPECT_EQ(line["do"]["edit"], "transform");
    EXPECT_EQ(line["do"]["to"]["flipX"], true);
}

TEST_F(EditJournalTest, CopyUndoneRedoneThenDeletedAndBackKeepsIdentitiesAndOrder) {
    Select(a);
    Click(gc->copyButton);
    Step();
    ASSERT_EQ(PaintItem::allPaintItems.size(), 4u);
    const Picture withCopy = Now();
    Undo();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 3u);
    Redo();
    EXPECT_EQ(Now(), withCopy);
    // Looked up only after the redo, because the undo removed the sticker that the first click had
    // made.
    PaintItem* copy = PaintItem::allPaintItems[3];
    // Copy and original share their id, so the id alone cannot tell the journal which of the two a
    // step means.
    EXPECT_EQ(copy->id, a->id);
    Select(copy);
    Click(gc->deleatPaintItemButton);
    Step();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 3u);
    EXPECT_EQ(PaintItem::allPaintItems[0], a) << "the original is untouched";
    Undo();
    EXPECT_EQ(Now(), withCopy);
    Undo();
    // The history holds two steps, the copy and the delete, and both are undone by now. This call
    // finds nothing left and must not touch the three original stickers.
    Undo();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 3u);
    EXPECT_EQ(PaintItem::allPaintItems[0], a);
    EXPECT_EQ(PaintItem::allPaintItems[2], c);
}

TEST_F(EditJournalTest, ADeletedStickerComesBackAsTheSameSaveRecord) {
    const auto saved = SaveRecords();
    Select(a);
    Click(gc->deleatPaintItemButton);
    Step();
    Select(PaintItem::allPaintItems[0]);  // b, now first
    Click(gc->deleatPaintItemButton);
    Step();
    ASSERT_EQ(PaintItem::allPaintItems.size(), 1u);
    // Undone in reverse: the first undo puts b back in front of c, the second puts a in front of
    // b. The comparison covers the order of the records, so each has to return to its old index.
    Undo();
    Undo();
    EXPECT_EQ(SaveRecords(), saved);
    EXPECT_EQ(PaintItem::tagItemDic["Tree"].size(), 1u) << "the completion check sees it again";
}

TEST_F(EditJournalTest, UndoAcrossMovesOfThePictureRestoresEveryStickerDecorationAndTheOffset) {
    const Picture start = Now();
    Click(gc->moveRightButton);
    Step();
    Click(gc->moveUpButton);
    Step();
    // A drag between the moves means that c's position no longer follows from its start and the
    // offset alone, so each undo has to restore the state just before its own step.
    pointer.DragWorld({c->GetNode()->Position().x, c->GetNode()->Position().y}, {-1, -2});
    Step();
    Click(gc->moveRightButton);
    Step();
    // Two moves to the right of 0.5 each; the drag leaves the offset alone.
    EXPECT_NEAR(gc->paintItemRootOffset.x, 1.0f, 1e-6);
    for (int i = 0; i < 4; ++i) Undo();
    EXPECT_EQ(Now(), start) << Describe(Now());
    EXPECT_FALSE(gc->journal.CanUndo());
    for (int i = 0; i < 4; ++i) Redo();
    EXPECT_NEAR(gc->paintItemRootOffset.x, 1.0f, 1e-6);
    EXPECT_NEAR(gc->paintItemRootOffset.y, 0.5f, 1e-6);
}

TEST_F(EditJournalTest, KeepsAtLeastTwoHundredStepsAndANewStepDropsTheRedos) {
    Select(a);
    for (int i = 0; i < 230; ++i) Click(gc->layerUpButton);
    Step();
    EXPECT_EQ(a->offsetOrder, 231);
    int undone = 0;
    // The history may drop its oldest steps, so the count can be lower than 230. Whatever the
    // count, the layer has to match it: 200 undos would leave layer 31.
    while (gc->journal.CanUndo()) {
        gc->Undo();
        ++undone;
    }
    EXPECT_GE(undone, 200);
    EXPECT_EQ(a->offsetOrder, 231 - undone);
    // One redo leaves the rest still waiting, so CanRedo() would stay true if the new step did not
    // drop them.
    gc->Redo();
    Click(gc->layerDownButton);
    EXPECT_FALSE(gc->journal.CanRedo());
}

TEST_F(EditJournalTest, TheHistoryButtonsAreGreyWhenThereIsNothingToUndoOrRedo) {
    EXPECT_FALSE(gc->undoButton->Interactable());
    EXPECT_FALSE(gc->redoButton->Interactable());
    Select(a);
    Click(gc->layerUpButton);
    EXPECT_TRUE(gc->undoButton->Interactable());
    EXPECT_FALSE(gc->redoButton->Interactable());
    // Clicks the real buttons instead of the helpers, so the layer going from 2 to 1 and back to 2
    // also shows that they are wired to the history.
    Click(gc->undoButton);
    Step();
    EXPECT_EQ(a->offsetOrder, 1);
    EXPECT_FALSE(gc->undoButton->Interactable());
    EXPECT_TRUE(gc->redoButton->Interactable());
    Click(gc->redoButton);
    Step();
    EXPECT_EQ(a->offsetOrder, 2);
}

TEST_F(EditJournalTest, CtrlZUndoesAndCtrlShiftZOrCtrlYRedo) {
    Select(a);
    Click(gc->layerUpButton);
    Click(gc->layerUpButton);
    ASSERT_EQ(a->offsetOrder, 3);
    // Sends a real key event and runs a frame so that it is handled. The modifiers travel in the
    // event itself. A failed ASSERT in here leaves only the lambda, not the test.
    const auto key = [this](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Step();
    };
    // Either Ctrl key works: the two undos, one with the left and one with the right, take the
    // layer from 3 to 1.
    key(SDLK_z, KMOD_LCTRL);
    key(SDLK_z, KMOD_RCTRL);
    EXPECT_EQ(a->offsetOrder, 1);
    key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(a->offsetOrder, 2);
    key(SDLK_y, KMOD_LCTRL);
    EXPECT_EQ(a->offsetOrder, 3);
    key(SDLK_z, KMOD_NONE);  // a plain z is no command
    EXPECT_EQ(a->offsetOrder, 3);
}

TEST_F(EditJournalTest, AnimalHopsAndAClickWithoutMovingAreNoEdits) {
    PaintItem* dog = Put("dog", {0, 0});
    Step();
    // Cleared after the dog is placed, so any step found at the end comes from the ten seconds of
    // its own movement or from the click.
    gc->journal.Clear();
    gc->hasSave = true;
    StepSeconds(10);
    pointer.ClickWorld({a->GetNode()->Position().x, a->GetNode()->Position().y});
    Step();
    EXPECT_FALSE(gc->journal.CanUndo());
    // Shows that the dog's task was really running, without which the empty history would prove
    // nothing.
    EXPECT_TRUE(dog->IsTaskRunning("DoAnimalAction"));
}

TEST_F(EditJournalTest, ANewVisitStartsWithNothingToUndo) {
    Select(a);
    Click(gc->layerUpButton);
    ASSERT_TRUE(gc->journal.CanUndo());
    Open(1);
    EXPECT_FALSE(gc->journal.CanUndo());
    EXPECT_FALSE(gc->journal.CanRedo());
}

}  // namespace
}  // namespace app
