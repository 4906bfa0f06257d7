#include "session/ScreenBackground.h"

#include "platform/data/ComponentRegistry.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "tools/GameTools.h"

namespace bix {

void ScreenBackground::OnPressBegin(const PointerEvent&) {
    if (GameTools::IsPointerOverUI("Default")) return;
    if (GameControl* gc = GameControl::Instance.Get()) {
        gc->SetSelectedPaintItem(nullptr);
        // The fresh sticker of the last button press stays: only presses on source buttons
        // one after another flip through its variants.
        gc->curPaintItem.Reset();
    }
    PaintItem::HideAllOrder();
}

BIX_COMPONENT(ScreenBackground) {}

}  // namespace bix
