/*
 * Collects the sprite views of the fixed and placed items, has them drawn with the ground as line
 * art, and hands that picture and the translated scene name to the PDF maker. Drawing and PDF
 * making can each fail, with an error text of its own.
 */
#include "keepsakes/ColouringPage.h"

#include "keepsakes/ColouringPagePdf.h"
#include "keepsakes/ColouringPicture.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Translation.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"

namespace app {

std::optional<std::string> ColouringPageOf(GameControl& gc, std::string& error) {
    std::vector<const SpriteView*> figures;
    // The order gathered here does not matter, since ColouringPicture draws in SpriteView::Sorted
    // order.
    for (const auto* list : {&PaintItem::staticItems, &PaintItem::allPaintItems})
        for (const PaintItem* p : *list)
            if (p->spriteRenderer) figures.push_back(p->spriteRenderer.Get());
    const SurfacePtr picture =
        ColouringPicture(Runtime::Get().Renderer(), gc.background.Get(), figures);
    if (!picture) {
        error = "the picture cannot be drawn off the screen";
        return std::nullopt;
    }
    // Stays empty when the current index names no scene; the page is then made without a title.
    std::string title;
    if (gc.curSceneIndex >= 0 && gc.curSceneIndex < static_cast<int>(gc.sceneDataList.size()))
        title = Translation::Of(gc.sceneDataList[static_cast<size_t>(gc.curSceneIndex)]->sceneName);
    auto pdf = ColouringPagePdf::Make(picture.get(), title);
    if (!pdf) error = "cairo cannot make the page";
    return pdf;
}

}  // namespace app
