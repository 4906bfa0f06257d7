#pragma once
// What the chooser, the picture preview (and the gallery) ask of the keepsakes, which are built
// on top of this folder and fill these in when they are part of the program; an empty action
// hides its button.
#include <functional>

namespace app {

struct KeepsakeActions {
    /// The time-lapse of scene `index` (0 the first) from its saved picture and journal.
    std::function<void(int index)> replay;
    /// The colouring page of the picture on the painting screen, into the pictures folder.
    std::function<void()> colouringPage;
};

KeepsakeActions& Keepsakes();

}  // namespace app
