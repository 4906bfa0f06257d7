#include "session/ScreenBackground.h"

#include "platform/data/ComponentRegistry.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "tools/GameTools.h"

namespace bix {

void ScreenBackground::OnPressBegin(const PointerEvent&) {
    if (GameTools::IsPointerOverUI("Default")) return;
    if (GameControl::Instance) GameControl::Instance->SetSelectedPaintItem(nullptr);
    PaintItem::HideAllOrder();
}

BIX_COMPONENT(ScreenBackground) {}

}  // namespace bix
