/*
 * Keeps a family's picture list and its variants in step, copying by list position in either
 * direction, and fills in missing ids.
 */
#include "catalogue/PaintItemData.h"

#include <algorithm>
#include <cctype>

#include "catalogue/UniqueId.h"

namespace app {

void PaintItemData::SetId() {
    const bool blank = std::all_of(buttonId.begin(), buttonId.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    // An empty id counts as blank, because all_of is true for an empty range.
    if (blank) RandomId();
}

void PaintItemData::RandomId() {
    buttonId = NewUniqueId();
}

void PaintItemData::SetPaintItemImage() {
    for (size_t i = 0; i < spriteDatas.size(); ++i) {
        if (i < paintItemImage.size()) {
            paintItemImage[i] = spriteDatas[i].sprite;
        } else {
            paintItemImage.push_back(spriteDatas[i].sprite);
        }
    }
}

void PaintItemData::SetSpriteDatas() {
    const size_t n = paintItemImage.size();
    // Variants are cut from the end: if pictures A, B, C become A, C, the second variant shows C
    // but keeps B's tag.
    if (spriteDatas.size() > n) spriteDatas.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (i < spriteDatas.size()) {
            spriteDatas[i].sprite = paintItemImage[i];
        } else {
            spriteDatas.push_back(SpriteData{.sprite = paintItemImage[i]});
        }
    }
    for (SpriteData& variant : spriteDatas) variant.spriteId = variant.sprite.Name();
}

}  // namespace app
