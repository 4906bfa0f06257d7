#pragma once
// Small one-line actions for callback lists: an image's colour from a list, a web address.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/ImageWidget.h"

namespace app {

class ImageChangeColor : public Component {
  public:
    std::vector<Color> colors;
    Handle<ImageWidget> image;

    /// Sets the image's colour to colors[colorIndex]; an index outside the list does nothing.
    void ChangeColor(int colorIndex);
    void Awake() override;
};

class OpenUrl : public Component {
  public:
    std::string url;
    /// Opens `url` outside the game once the parents' gate is passed.
    void Open();
};

}  // namespace app
