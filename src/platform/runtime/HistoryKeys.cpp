/*
 * Holds one undo and one redo action for the whole program; Set replaces both together, and
 * running one reports whether it was set.
 */
#include "platform/runtime/HistoryKeys.h"

namespace app {
namespace {

HistoryKeys::Action& UndoAction() {
    static HistoryKeys::Action action;
    return action;
}

HistoryKeys::Action& RedoAction() {
    static HistoryKeys::Action action;
    return action;
}

bool Run(const HistoryKeys::Action& action) {
    if (!action) return false;
    action();
    return true;
}

}  // namespace

void HistoryKeys::Set(Action undo, Action redo) {
    UndoAction() = std::move(undo);
    RedoAction() = std::move(redo);
}

void HistoryKeys::Clear() {
    // Null leaves both functions empty, so Undo and Redo return false.
    Set(nullptr, nullptr);
}

bool HistoryKeys::Undo() {
    return Run(UndoAction());
}

bool HistoryKeys::Redo() {
    return Run(RedoAction());
}

}  // namespace app
