#pragma once
// Entries of an event kind, each with a callback list, fired when the pointer acts on the node:
// PointerDown at a press, PointerUp at its release, PointerClick when the release is on the
// node, InitializePotentialDrag at the press, BeginDrag / Drag / EndDrag once the press has
// moved beyond the drag threshold. In files: "triggers": [{"eventID": "PointerClick",
// "callback": [calls...]}] (the kind by name or by number).
#include <string>
#include <vector>

#include "platform/data/EventList.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerTarget.h"

namespace app {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    EventList<const PointerEvent&> callback;
};

class EventTrigger : public Component, public PointerTarget {
  public:
    std::vector<EventTriggerEntry> triggers;

    /// Invokes every entry of a kind, in list order.
    void Fire(EventTriggerType kind, const PointerEvent& e);

    void OnPressBegin(const PointerEvent& e) override;
    void OnPressHeld(const PointerEvent& e) override;
    void OnPressEnd(const PointerEvent& e) override;
    void OnClick(const PointerEvent& e) override;

  private:
    Vec2 pressAt_;
    bool dragging_ = false;
};

/// The name of an event kind ("PointerClick"); and back (-1 when unknown).
std::string EventTriggerName(EventTriggerType kind);
int EventTriggerFromName(const std::string& name);

template <>
struct FieldIO<EventTriggerEntry> {
    static void Read(const Json& j, EventTriggerEntry& e, LoadContext& ctx);
    static Json Write(const EventTriggerEntry& e, WriteContext& ctx);
};

}  // namespace app
