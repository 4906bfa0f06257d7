/*
 * Translates the pointer's press, hold, release and click into event kinds and runs the matching
 * entries, and reads and writes those entries as JSON. A press stores its position and clears the
 * drag flag; later holds measure against that position, and the release closes a drag that has
 * begun. Kinds without a handler here still load and save, and can be raised through Fire.
 */
#include "platform/ui/EventTrigger.h"

#include <array>

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/DragThreshold.h"

namespace app {

namespace {
// The index is the enum value, so the order must match EventTriggerType; a new kind needs its name
// at the same place.
constexpr std::array<const char*, 17> kNames{"PointerEnter",
                                             "PointerExit",
                                             "PointerDown",
                                             "PointerUp",
                                             "PointerClick",
                                             "Drag",
                                             "Drop",
                                             "Scroll",
                                             "UpdateSelected",
                                             "Select",
                                             "Deselect",
                                             "Move",
                                             "InitializePotentialDrag",
                                             "BeginDrag",
                                             "EndDrag",
                                             "Submit",
                                             "Cancel"};
}

RUNTIME_COMPONENT(EventTrigger) {
    t.Field("triggers", &EventTrigger::triggers);
}

std::string EventTriggerName(EventTriggerType kind) {
    // A negative value wraps to a huge index and, like one past the end, yields an empty string.
    const auto i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string();
}

// Names must match exactly, including case.
int EventTriggerFromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<int>(i);
    return -1;
}

void FieldIO<EventTriggerEntry>::Read(const Json& j, EventTriggerEntry& e, LoadContext& ctx) {
    const Json& id = j.at("eventID");
    const int kind = id.is_string() ? EventTriggerFromName(id.get<std::string>()) : id.get<int>();
    // One check covers both forms: an unknown name arrives as -1, a number may lie outside 0 to
    // 16.
    if (kind < 0 || kind >= static_cast<int>(kNames.size()))
        throw std::invalid_argument("unknown event kind " + id.dump());
    e.eventID = static_cast<EventTriggerType>(kind);
    // Without a callback key the entry's existing list is left untouched.
    if (j.contains("callback"))
        FieldIO<EventList<const PointerEvent&>>::Read(j["callback"], e.callback, ctx);
}

Json FieldIO<EventTriggerEntry>::Write(const EventTriggerEntry& e, WriteContext& ctx) {
    // Kinds are written by name, so an entry read as number 4 is saved as "PointerClick".
    return Json{{"eventID", EventTriggerName(e.eventID)},
                {"callback", FieldIO<EventList<const PointerEvent&>>::Write(e.callback, ctx)}};
}

void EventTrigger::Fire(EventTriggerType kind, const PointerEvent& e) {
    // Index loop: a callback may add entries (AddTrigger).
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == kind) triggers[i].callback.Invoke(e);
}

void EventTrigger::OnPressBegin(const PointerEvent& e) {
    // State is reset before any callback runs, so a press starts without the previous drag.
    pressAt_ = e.screenPosition;
    dragging_ = false;
    Fire(EventTriggerType::PointerDown, e);
    Fire(EventTriggerType::InitializePotentialDrag, e);
}

void EventTrigger::OnPressHeld(const PointerEvent& e) {
    // Distance is measured from the press point, not from the last frame, so slow movement adds
    // up. With a threshold of 10.8, a press at x = 100 becomes a drag at 111 but not at 110. Once
    // begun, the drag lasts until release, even if the pointer returns.
    if (!dragging_ && Vec2::Distance(e.screenPosition, pressAt_) >= DragThreshold()) {
        dragging_ = true;
        Fire(EventTriggerType::BeginDrag, e);
    }
    // BeginDrag and the first Drag can come in the same call; a pointer at rest fires no Drag.
    if (dragging_ && (e.screenDelta.x != 0 || e.screenDelta.y != 0))
        Fire(EventTriggerType::Drag, e);
}

void EventTrigger::OnPressEnd(const PointerEvent& e) {
    Fire(EventTriggerType::PointerUp, e);
    // EndDrag follows PointerUp, and only when BeginDrag was fired.
    if (dragging_) Fire(EventTriggerType::EndDrag, e);
    dragging_ = false;
}

// The drag flag is not consulted, so the caller decides whether a release after a drag counts as a
// click.
void EventTrigger::OnClick(const PointerEvent& e) {
    Fire(EventTriggerType::PointerClick, e);
}

}  // namespace app
