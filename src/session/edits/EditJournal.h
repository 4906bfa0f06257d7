#pragma once
// The edit journal of one visit to a scene: the entries that can be undone, newest last, the
// ones undone that can be done again, and every step of the visit as journal lines for the
// file on disk. A new entry drops what was undone; the oldest entries go past kSteps.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "session/edits/Edit.h"

namespace app {

class EditJournal {
  public:
    static constexpr size_t kSteps = 256;

    /// Applies `edit` and keeps it.
    void Do(GameControl& gc, std::unique_ptr<Edit> edit);
    /// Keeps `edit`, already applied by the command itself.
    void Record(std::unique_ptr<Edit> edit);
    bool Undo(GameControl& gc);
    bool Redo(GameControl& gc);
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    size_t UndoSteps() const { return done_.size(); }
    /// Forgets the history: a new visit starts with nothing to undo.
    void Clear();
    /// This visit's steps, one JSON object a line: {"do": entry}, {"undo": 1}, {"redo": 1}.
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::deque<std::unique_ptr<Edit>> done_;
    std::vector<std::unique_ptr<Edit>> undone_;
    std::vector<std::string> lines_;
};

}  // namespace app
