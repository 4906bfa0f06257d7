#pragma once
// The interface layout pass (a runtime system): run before routing and after the frame's updates.

namespace app {

/// How many layout passes have run since start; a still screen adds none.
unsigned long long InterfaceLayoutPasses();

}  // namespace app
