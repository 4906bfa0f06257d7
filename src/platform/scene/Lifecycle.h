#pragma once
// The lifecycle rules shared by nodes and scenes.
namespace bix {

class Component;
class Object;

namespace Lifecycle {
/// Delivers OnEnable or OnDisable when the component's effective state differs from the last
/// one it was told.
void SyncEnabled(Component* c);
/// Ends the tasks, tweens and timers owned by `owner` (a node or component).
void StopOwner(const Object* owner);
}  // namespace Lifecycle

}  // namespace bix
