/*
 * Moves entries between done_ and undone_ as they are reverted and applied again, while lines_
 * grows with each step until Clear.
 */
#include "session/edits/EditJournal.h"

namespace app {

void EditJournal::Do(GameControl& gc, std::unique_ptr<Edit> edit) {
    edit->Apply(gc);
    Record(std::move(edit));
}

void EditJournal::Record(std::unique_ptr<Edit> edit) {
    // Written before the pointer is moved away below.
    lines_.push_back(nlohmann::json{{"do", edit->Write()}}.dump());
    undone_.clear();
    done_.push_back(std::move(edit));
    // With a 257th entry the oldest can no longer be undone, but its line stays in lines_.
    if (done_.size() > kSteps) done_.pop_front();
}

bool EditJournal::Undo(GameControl& gc) {
    if (done_.empty()) return false;
    done_.back()->Revert(gc);
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    lines_.push_back(R"({"undo":1})");
    return true;
}

bool EditJournal::Redo(GameControl& gc) {
    if (undone_.empty()) return false;
    undone_.back()->Apply(gc);
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    lines_.push_back(R"({"redo":1})");
    return true;
}

void EditJournal::Clear() {
    done_.clear();
    undone_.clear();
    lines_.clear();
}

}  // namespace app
