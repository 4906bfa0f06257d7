#pragma once
// The lifecycle rules shared by nodes and scenes.
namespace app {

class Component;

namespace Lifecycle {
/// Delivers OnEnable or OnDisable when the component's effective state differs from the last
/// one it was told.
void SyncEnabled(Component* c);
}  // namespace Lifecycle

}  // namespace app
