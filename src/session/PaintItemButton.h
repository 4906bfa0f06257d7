#pragma once
// PaintItemButton: one sticker source button of the strip. A press puts a new sticker of the
// family near the sticker root (variant 0 first, then never the same variant twice in a row);
// pressing again before the new sticker is touched replaces it. A press that leaves the strip
// upwards brings a new sticker out under the finger instead, held by the same press. It also
// makes the stickers of restored placements and copies, by variant id.
#include <map>
#include <string>
#include <vector>

#include "catalogue/SpriteData.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class AnimatedButton;
class PaintItem;

class PaintItemButton : public Component {
  public:
    /// The family's own variant list in the catalogue (not a copy); set before Init.
    const std::vector<SpriteData>* spriteDatas = nullptr;
    std::map<std::string, const SpriteData*> spriteDic;
    int lastIndex = -1;
    /// The press animation's push button on the same node.
    Handle<AnimatedButton> animatedButton;
    std::string buttonId;

    /// Builds spriteDic and attaches the press handler; once, after spriteDatas and buttonId.
    void Init();
    /// The press path: replaces the untouched sticker of the last press and makes a new one.
    PaintItem* SetPaintItem(int index, Vec3 position, int order, Vec3 offset);
    /// A sticker of the named variant (restored placements, copies); null with an error line
    /// "No SpriteId: <id>" when the family has no such variant.
    PaintItem* SetPaintItem(const std::string& spriteId, Vec3 position, int order, Vec3 offset);

    /// One press of the button.
    void OnPress();

    void OnPressBegin(const PointerEvent& e) override;
    void OnPressHeld(const PointerEvent& e) override;

  private:
    /// The variant the next sticker takes: 0 first, then never the same twice in a row; -1
    /// for a family without variants.
    int NextIndex();
    void PullOut(const PointerEvent& e);
    bool pulledOut_ = false;
    PaintItem* MakeSticker(const SpriteData& variant, Vec3 position, int order, Vec3 offset);
    size_t VariantCount() const { return spriteDatas ? spriteDatas->size() : 0; }
};

}  // namespace app
