/*
 * Two actions registered as methods so that callback lists can call them by name: one recolours an
 * image, the other asks the parents' gate and then opens an address.
 */
#include "ui/widgets/ImageChangeColor.h"

#include "platform/data/ComponentRegistry.h"
#include "tools/GameTools.h"
#include "ui/ParentGate.h"

namespace app {

RUNTIME_COMPONENT(ImageChangeColor) {
    t.Field("colors", &ImageChangeColor::colors);
    t.Field("image", &ImageChangeColor::image);
    t.Method("ChangeColor", &ImageChangeColor::ChangeColor);
}

RUNTIME_COMPONENT(OpenUrl) {
    t.Field("url", &OpenUrl::url);
    t.Method("Open", &OpenUrl::Open);
}

// Added without a file's reference, it takes the image of its own node.
void ImageChangeColor::Awake() {
    if (!image) image = GetComponent<ImageWidget>();
}

void ImageChangeColor::ChangeColor(int colorIndex) {
    if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size()) || !image) return;
    image->SetColor(colors[static_cast<size_t>(colorIndex)]);
}

void OpenUrl::Open() {
    // The address is copied into the callback, so an answer that comes later does not depend on
    // this component still existing.
    ParentGate::Ask([address = url] { GameTools::OpenURL(address); });
}

}  // namespace app
