#include <gtest/gtest.h>

#include <set>
#include <string>

#include "session/CatalogueSprites.h"
#include "session/PaintItem.h"
#include "session/ShippedMainScene.h"

namespace app {
namespace {

// The pictures of the shipped catalogue: the chooser's covers come decoded with the main scene,
// a scene's stickers with its opening, and those of a scene left go once nothing shows them.
class CatalogueSpritesTest : public test::ShippedMainSceneTest {
  protected:
    // A variant of scene `index` whose picture no other scene and no cover uses.
    const SpriteData* OwnVariant(int index) const {
        std::set<std::string> elsewhere;
        for (size_t i = 0; i < gc->sceneDataList.size(); ++i) {
            const SceneData& s = *gc->sceneDataList[i];
            if (!s.paintItemDatas.empty()) elsewhere.insert(s.paintItemDatas[0].buttonImage.ref);
            if (static_cast<int>(i) == index) continue;
            for (const PaintItemData& f : s.paintItemDatas) {
                elsewhere.insert(f.buttonImage.ref);
                for (const SpriteData& v : f.spriteDatas) elsewhere.insert(v.sprite.ref);
            }
            for (const StaticSpriteData& item : s.staticItems) elsewhere.insert(item.sprite.ref);
        }
        for (const PaintItemData& f : gc->sceneDataList[static_cast<size_t>(index)]->paintItemDatas)
            for (const SpriteData& v : f.spriteDatas)
                if (!elsewhere.contains(v.sprite.ref)) return &v;
        return nullptr;
    }
    static bool Decoded(const SpriteData& v) {
        return Sprite::IsCached(v.sprite.ref, OptionsOf(v.sprite));
    }
    // Places the variant through its scene's source button; its picture's pixels.
    const SDL_Surface* Place(const SpriteData& v) {
        PaintItemButton* button = ButtonWith(v.spriteId);
        EXPECT_NE(button, nullptr) << v.spriteId;
        PaintItem* item = button ? button->SetPaintItem(v.spriteId, {0, 0, 0}, 0, {}) : nullptr;
        EXPECT_NE(item, nullptr) << v.spriteId;
        return item ? item->spriteRenderer->GetSprite().GetTexture().Surface() : nullptr;
    }
};

TEST_F(CatalogueSpritesTest, AScenesStickersAreDecodedWhenItOpensAndGoWhenItIsLeft) {
    ASSERT_GE(gc->sceneDataList.size(), 3u);
    const SpriteData* first = OwnVariant(0);
    const SpriteData* second = OwnVariant(1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(Decoded(*first)) << "no scene is open yet";
    for (const auto& scene : gc->sceneDataList) {
        if (scene->paintItemDatas.empty()) continue;
        const SpriteRef& cover = scene->paintItemDatas[0].buttonImage;
        EXPECT_TRUE(Sprite::IsCached(cover.ref, OptionsOf(cover))) << "the chooser's covers";
    }

    Open(0);
    const SDL_Surface* placed = Place(*first);
    ASSERT_NE(placed, nullptr);
    const int width = placed->w;
    EXPECT_GT(width, 0);
    EXPECT_FALSE(Decoded(*second));

    // Another scene opened after the first shows its stickers at once; the first's go.
    Open(1);
    const SDL_Surface* next = Place(*second);
    ASSERT_NE(next, nullptr);
    EXPECT_GT(next->w, 0);
    Step(2);
    EXPECT_FALSE(Decoded(*first)) << "nothing shows the first scene's sticker any more";
    EXPECT_TRUE(Decoded(*second)) << "the placed sticker keeps its picture";

    // Back in the first scene, the picture let go is decoded again.
    Open(0);
    const SDL_Surface* again = Place(*first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, width);
}

}  // namespace
}  // namespace app
