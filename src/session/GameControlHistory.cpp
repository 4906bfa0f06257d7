// GameControl: the history of the visit (undo and redo) and its journal on disk.
#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/runtime/HistoryKeys.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "ui/AnimatedButton.h"

namespace app {

namespace {

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // With a four-digit year this takes 19 characters and the terminator, well within the 32.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

void GameControl::WireHistoryButtons() {
    Wire(undoButton, [this] { Undo(); });
    Wire(redoButton, [this] { Redo(); });
    HistoryKeys::Set([this] { Undo(); }, [this] { Redo(); });
    RefreshHistoryButtons();
}

// For a change still to be made: the journal gets the control to carry it out on. Hand over a
// change already made through RecordEdit instead, as MoveAllItemButton does, or it would be
// applied twice.
void GameControl::DoEdit(std::unique_ptr<Edit> edit) {
    journal.Do(*this, std::move(edit));
    MarkUnsaved();
    RefreshHistoryButtons();
}

void GameControl::RecordEdit(std::unique_ptr<Edit> edit) {
    journal.Record(std::move(edit));
    MarkUnsaved();
    RefreshHistoryButtons();
}

void GameControl::Undo() {
    HistoryStep([this] { return journal.Undo(*this); });
}

void GameControl::Redo() {
    HistoryStep([this] { return journal.Redo(*this); });
}

// Not while a sticker is held: the press would go on with a sticker the step moved or took away.
void GameControl::HistoryStep(const std::function<bool()>& step) {
    if (!IsInScene() ||
        std::any_of(PaintItem::allPaintItems.begin(), PaintItem::allPaintItems.end(),
                    [](const PaintItem* p) { return p->isClicked; }))
        return;
    // A step that reports false ends here, so the picture is not marked unsaved for nothing.
    if (!step()) return;
    MarkUnsaved();
    RefreshHistoryButtons();
    // Undoing can break a met goal and redoing can meet it again, so completion is judged anew.
    CheckSceneComplete();
}

void GameControl::RefreshHistoryButtons() {
    if (undoButton) undoButton->SetInteractable(journal.CanUndo());
    if (redoButton) redoButton->SetInteractable(journal.CanRedo());
}

// Needs curSceneIndex set beforehand, as the file name and the heading line both take it: scene 3
// writes to SceneImage/3.journal. The earlier history is dropped first, so undo cannot reach into
// another visit.
void GameControl::StartVisit() {
    journal.Clear();
    RefreshHistoryButtons();
    journalFile = std::make_unique<JournalFile>(picturePath + "SceneImage/" +
                                                std::to_string(curSceneIndex) + ".journal");
    // Built once here, so the heading keeps the time the visit began, however late the journal is
    // written.
    visitLine = nlohmann::json{{"visit", LocalTimeText()}, {"scene", curSceneIndex}}.dump();
}

void GameControl::WriteJournal() {
    // A visit without journal lines writes nothing, not even its heading.
    if (!journalFile || journal.Lines().empty()) return;
    // Each write hands over the whole visit, heading first: four journal lines make five.
    std::vector<std::string> lines{visitLine};
    lines.insert(lines.end(), journal.Lines().begin(), journal.Lines().end());
    journalFile->Write(lines);
}

}  // namespace app
