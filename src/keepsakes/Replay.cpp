/*
 * Plays a list of steps onto the live scene through an edit journal of its own. Begin must come
 * first, as it resets the counters and the scene; AdvanceTo then does the steps that are due. A
 * smaller time does not take steps back.
 */
#include "keepsakes/Replay.h"

#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/EditReader.h"

namespace app {

void Replay::Begin(GameControl& gc) {
    next_ = 0;
    shownDone_ = 0;
    journal_.Clear();
    if (steps_.fromJournal) {
        // The items are moved back by the offset before it is cleared, since its value is lost
        // afterwards.
        for (PaintItem* p : PaintItem::staticItems)
            p->GetNode()->SetPosition(p->GetNode()->Position() - gc.paintItemRootOffset);
        gc.paintItemRootOffset = Vec3();
    }
    gc.SetSelectedPaintItem(nullptr);
}

bool Replay::AdvanceTo(GameControl& gc, double seconds) {
    const int shown = steps_.Shown();
    // With 3 shown steps they fall due at 5, 10 and 15 seconds, leaving the last 5 for the
    // finished picture. Visits take no time of their own.
    while (!Done()) {
        const ReplayStep& step = steps_.steps[next_];
        if (step.kind != ReplayStep::Kind::Visit &&
            seconds < (shownDone_ + 1) * kSeconds / (shown + 1))
            break;
        Do(gc, step);
        ++next_;
        if (step.kind != ReplayStep::Kind::Visit) ++shownDone_;
    }
    return Done();
}

// The picture never shows a selection: a replay looks like the saved picture at every step.
void Replay::Do(GameControl& gc, const ReplayStep& step) {
    switch (step.kind) {
        case ReplayStep::Kind::Visit:
            journal_.Clear();
            break;
        case ReplayStep::Kind::Do:
            if (auto edit = ReadEdit(gc, step.entry)) journal_.Do(gc, std::move(edit));
            break;
        case ReplayStep::Kind::Undo:
            journal_.Undo(gc);
            break;
        case ReplayStep::Kind::Redo:
            journal_.Redo(gc);
            break;
    }
    gc.SetSelectedPaintItem(nullptr);
    gc.curPaintItem.Reset();
}

}  // namespace app
