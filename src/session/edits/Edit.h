#pragma once
// One change to the picture in the edit journal. An entry holds what it needs to be done again
// and undone exactly, and writes itself as one line of the journal on disk; the controller
// records entries and never looks at their kind.
#include <nlohmann/json.hpp>

namespace app {

class GameControl;

class Edit {
  public:
    virtual ~Edit() = default;
    /// Does the change (again); the picture is as it was right after it was first made.
    virtual void Apply(GameControl& gc) = 0;
    /// Undoes the change; the picture is as it was right before it was first made.
    virtual void Revert(GameControl& gc) = 0;
    /// The entry as an object with "edit" naming the command.
    virtual nlohmann::json Write() const = 0;
};

}  // namespace app
