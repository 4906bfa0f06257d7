// A sticker's own transform as the pointer and the save see it: the hit shape and the picking
// distance of scaled, turned and mirrored stickers (a picture opaque on its left half only, so
// every turn and mirror shows), and a saved transform restored when the scene opens.
#include <cmath>

#include "platform/input/PolygonHitShape.h"
#include "save/GameDataManager.h"
#include "session/StickerFixture.h"

namespace app {
namespace {

struct HitCase {
    const char* name;
    StickerTransform transform;
    Vec2 probe;  ///< from the sticker's place, world units
    bool inside;
    float distance = -1;  ///< to the outline in world units; -1 not checked
};

class StickerTransformTest : public test::StickerFixture {};

TEST_F(StickerTransformTest, HitShapeAndPickingDistanceFollowTheTransform) {
    Open(4);
    PaintItem* item = Put("tree", {0, 0});
    Step();
    // 2 x 1 world units at scale 1, opaque for local x in [-1, 0].
    item->spriteRenderer->SetSprite(Sprite::Load(Fixture("render/left-half.svg").string()));
    Step();
    const Vec2 at = item->GetNode()->Position().xy();
    const std::vector<HitCase> cases = {
        {"as in the catalogue", {}, {-0.5f, 0}, true, 0},
        {"as in the catalogue, the clear half", {}, {0.3f, 0}, false, 0.3f},
        {"twice as large", {2, 0, false}, {-1.5f, 0.8f}, true},
        {"twice as large, beyond the old edge", {2, 0, false}, {-2.2f, 0}, false, 0.2f},
        {"twice as large, the clear half", {2, 0, false}, {0.3f, 0}, false, 0.3f},
        {"smallest", {0.4f, 0, false}, {-0.3f, 0}, true},
        {"smallest, beyond its edge", {0.4f, 0, false}, {-0.5f, 0}, false, 0.1f},
        {"a quarter turn", {1, 90, false}, {0, -0.5f}, true},
        {"a quarter turn, where the half was", {1, 90, false}, {-0.5f, 0}, false},
        {"a quarter turn, the clear half", {1, 90, false}, {0, 0.3f}, false, 0.3f},
        {"mirrored", {1, 0, true}, {0.5f, 0}, true},
        {"mirrored, the half that was opaque", {1, 0, true}, {-0.3f, 0}, false, 0.3f},
        {"mirrored and a quarter turn", {1, 90, true}, {0, 0.5f}, true},
        {"mirrored and a quarter turn, the other side", {1, 90, true}, {0, -0.5f}, false},
        {"three times, turned back an eighth, mirrored", {3, -45, true}, {1.06f, -1.06f}, true},
        {"three times, turned back an eighth, mirrored: opposite",
         {3, -45, true},
         {-1.06f, 1.06f},
         false},
    };
    for (const HitCase& k : cases) {
        SCOPED_TRACE(k.name);
        item->SetTransform(k.transform);
        const Vec2 p = at + k.probe;
        EXPECT_EQ(item->collider->Contains(p), k.inside);
        if (k.distance >= 0) {
            EXPECT_NEAR(item->DistanceTo(p), k.distance, 0.03f);
        }
    }
}

TEST_F(StickerTransformTest, ASavedTransformComesBackWhenTheSceneOpens) {
    PaintSceneData saved;
    saved.sceneIndex = 4;
    PaintItemPositionData grown{
        .buttonId = "tree", .spriteId = "tree-0", .itemPosition = {1, 0, 0}};
    grown.scale = 2.5f;
    grown.rotation = -30;
    grown.flipX = true;
    PaintItemPositionData plain{
        .buttonId = "home", .spriteId = "home-0", .itemPosition = {-2, 0, 0}};
    // A value no build writes: held within the bounds, not shown tiny or huge.
    PaintItemPositionData damaged{
        .buttonId = "stop", .spriteId = "stop-0", .itemPosition = {3, 0, 0}};
    damaged.scale = 1e9f;
    damaged.rotation = 725;
    saved.paintItemsData = {grown, plain, damaged};
    GameDataManager::paintSceneDataList[4] = saved;
    GameDataManager::SavePaintSceneData();
    GameDataManager::paintSceneDataList.clear();  // the scene reads them back from the store
    Open(4);
    ASSERT_EQ(PaintItem::allPaintItems.size(), 3u);
    const PaintItem* tree = PaintItem::allPaintItems[0];
    EXPECT_FLOAT_EQ(tree->Transform().scale, 2.5f);
    EXPECT_FLOAT_EQ(tree->GetNode()->LocalScale().x, 2.5f);
    EXPECT_FLOAT_EQ(tree->GetNode()->LocalRotation(), -30);
    EXPECT_TRUE(tree->spriteRenderer->FlipX());
    EXPECT_EQ(PaintItem::allPaintItems[1]->Transform(), StickerTransform{});
    EXPECT_FLOAT_EQ(PaintItem::allPaintItems[2]->Transform().scale, StickerTransform::kMaxScale);
    EXPECT_NEAR(PaintItem::allPaintItems[2]->Transform().rotation, 5, 1e-3f);
    // Pressing a grown sticker punches about its own size and leaves it there.
    pointer.PressWorld(tree->GetNode()->Position().xy());
    pointer.Hold(40);
    pointer.Release();
    EXPECT_NEAR(tree->GetNode()->LocalScale().x, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace app
