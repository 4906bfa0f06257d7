#include "session/PaintItemButton.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteView.h"
#include "platform/ui/LayoutRect.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/Edits.h"
#include "sound/StickerSounds.h"
#include "tools/GameTools.h"
#include "ui/AnimatedButton.h"

namespace app {

void PaintItemButton::Init() {
    spriteDic.clear();
    if (spriteDatas)
        for (const SpriteData& s : *spriteDatas) spriteDic.emplace(s.spriteId, &s);
    animatedButton = GetComponent<AnimatedButton>();
    Wire(animatedButton, [this] { OnPress(); });
}

int PaintItemButton::NextIndex() {
    const int n = static_cast<int>(VariantCount());
    // A family without variants breaks the catalogue's rules; the press then makes nothing.
    if (n == 0) return -1;
    const int r = Random::Range(0, n);
    int index = lastIndex == -1 ? 0 : r;
    if (index == lastIndex && n > 1)
        while (index == lastIndex) index = Random::Range(0, n);
    lastIndex = index;
    return index;
}

void PaintItemButton::OnPress() {
    // The press that brought a sticker out makes no second one when it ends on the button.
    if (pulledOut_) return;
    const int index = NextIndex();
    if (index < 0) return;
    GameControl* gc = GameControl::Instance.Get();
    const float dx = Random::Range(-gc->paintItemOffset.x, gc->paintItemOffset.x);
    const float dy = Random::Range(-gc->paintItemOffset.y, gc->paintItemOffset.y);
    gc->DoEdit(PlaceEdit(*gc, {.buttonId = buttonId,
                               .spriteId = (*spriteDatas)[static_cast<size_t>(index)].spriteId,
                               .itemPosition = gc->paintItemRoot->Position() + Vec3(dx, dy, 0),
                               .order = 0}));
    if (gc->curPaintItem) PlayPlaceSound();
}

void PaintItemButton::OnPressBegin(const PointerEvent&) {
    pulledOut_ = false;
}

// Out of the strip means above this button's rectangle (the strip runs along the bottom) and
// over the picture, where the new sticker can take the press.
void PaintItemButton::OnPressHeld(const PointerEvent& e) {
    if (pulledOut_) return;
    const auto* rect = GetComponent<LayoutRect>();
    if (!rect || e.screenPosition.y <= rect->ScreenRect().y + rect->ScreenRect().h) return;
    if (GameTools::IsPointerOverUI("Default")) return;
    PullOut(e);
}

void PaintItemButton::PullOut(const PointerEvent& e) {
    pulledOut_ = true;
    const int index = NextIndex();
    if (index < 0) return;
    GameControl* gc = GameControl::Instance.Get();
    // The fresh sticker of an earlier press stays: this one is placed on purpose.
    gc->curPaintItem.Reset();
    gc->DoEdit(PlaceEdit(*gc, {.buttonId = buttonId,
                               .spriteId = (*spriteDatas)[static_cast<size_t>(index)].spriteId,
                               .itemPosition = Vec3(e.worldPosition),
                               .order = 0}));
    PaintItem* item = gc->curPaintItem.Get();
    if (!item) return;
    PointerRouter::BeginPress(item->GetNode(), e);
    // Pulled out beside the picture, the sticker waits at the picture's edge; the finger holds
    // it by its foot all the same, so it comes under the finger once the finger is over the
    // picture instead of trailing a fixed gap behind it.
    item->offset = Vec3(0, 0, 0);
}

PaintItem* PaintItemButton::SetPaintItem(int index, Vec3 position, int order, Vec3 offset) {
    GameControl* gc = GameControl::Instance.Get();
    if (index < 0 || static_cast<size_t>(index) >= VariantCount()) return nullptr;
    if (gc->curPaintItem) Destroy(gc->curPaintItem->GetNode());
    PaintItem* item =
        MakeSticker((*spriteDatas)[static_cast<size_t>(index)], position, order, offset);
    gc->curPaintItem = item;
    gc->MarkUnsaved();
    return item;
}

PaintItem* PaintItemButton::SetPaintItem(const std::string& spriteId, Vec3 position, int order,
                                         Vec3 offset) {
    auto it = spriteDic.find(spriteId);
    if (it == spriteDic.end()) {
        Log::Error("No SpriteId: " + spriteId);
        return nullptr;
    }
    return MakeSticker(*it->second, position, order, offset);
}

PaintItem* PaintItemButton::MakeSticker(const SpriteData& variant, Vec3 position, int order,
                                        Vec3 offset) {
    GameControl* gc = GameControl::Instance.Get();
    Node* n = Instantiate(gc->paintItemTemplate, gc->paintItemRoot.Get());
    auto* item = n ? n->GetComponent<PaintItem>() : nullptr;
    if (!item) return nullptr;
    n->SetPosition(gc->KeepInPicture(position + offset));
    const Sprite sprite = SpriteOf(variant.sprite);
    if (item->spriteRenderer) item->spriteRenderer->SetSprite(sprite);
    n->SetName(sprite ? sprite.Name() : variant.sprite.Name());
    item->paintItemButton = this;
    item->id = variant.spriteId;
    item->offsetOrder = order;
    item->itemTag = variant.tag;
    item->isAnimal = variant.isAnimal;
    item->alive = variant.alive;
    gc->SetSelectedPaintItem(item);
    gc->SetClickedPaintItem(item, true);
    Log::Info("SetPaintItem: " + buttonId + " " + variant.spriteId);
    return item;
}

RUNTIME_COMPONENT(PaintItemButton) {
    t.Field("buttonId", &PaintItemButton::buttonId);
}

}  // namespace app
