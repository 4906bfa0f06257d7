#include "session/PaintItemButton.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteView.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "sound/StickerSounds.h"
#include "ui/AnimatedButton.h"

namespace bix {

void PaintItemButton::Init() {
    spriteDic.clear();
    if (spriteDatas)
        for (const SpriteData& s : *spriteDatas) spriteDic.emplace(s.spriteId, &s);
    animatedButton = GetComponent<AnimatedButton>();
    Wire(animatedButton, [this] { OnPress(); });
}

void PaintItemButton::OnPress() {
    const int n = static_cast<int>(VariantCount());
    // A family without variants breaks the catalogue's rules; the press then makes nothing.
    if (n == 0) return;
    const int r = Random::Range(0, n);
    int index = lastIndex == -1 ? 0 : r;
    if (index == lastIndex && n > 1)
        while (index == lastIndex) index = Random::Range(0, n);
    lastIndex = index;
    GameControl* gc = GameControl::Instance.Get();
    const float dx = Random::Range(-gc->paintItemOffset.x, gc->paintItemOffset.x);
    const float dy = Random::Range(-gc->paintItemOffset.y, gc->paintItemOffset.y);
    if (SetPaintItem(index, gc->paintItemRoot->Position(), 0, Vec3(dx, dy, 0))) PlayPlaceSound();
}

PaintItem* PaintItemButton::SetPaintItem(int index, Vec3 position, int order, Vec3 offset) {
    GameControl* gc = GameControl::Instance.Get();
    if (index < 0 || static_cast<size_t>(index) >= VariantCount()) return nullptr;
    if (gc->curPaintItem) Destroy(gc->curPaintItem->GetNode());
    PaintItem* item =
        MakeSticker((*spriteDatas)[static_cast<size_t>(index)], position, order, offset);
    gc->curPaintItem = item;
    gc->hasSave = false;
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
    n->SetPosition(position + offset);
    const Sprite sprite = SpriteOf(variant.sprite);
    if (item->spriteRenderer) item->spriteRenderer->SetSprite(sprite);
    n->SetName(sprite ? sprite.Name() : variant.sprite.Name());
    item->paintItemButton = this;
    item->id = variant.spriteId;
    item->offsetOrder = order;
    item->itemTag = variant.tag;
    item->isAnimal = variant.isAnimal;
    gc->SetSelectedPaintItem(item);
    gc->SetClickedPaintItem(item, true);
    Log::Info("SetPaintItem: " + buttonId + " " + variant.spriteId);
    return item;
}

BIX_COMPONENT(PaintItemButton) {
    t.Field("buttonId", &PaintItemButton::buttonId);
}

}  // namespace bix
