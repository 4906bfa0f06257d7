// A frame draws again only the rectangles where something changed; what it leaves on the
// screen must be what a whole frame would show, pixel for pixel, and it must draw little.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteView.h"
#include "platform/render/WorldRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/InterfaceFixture.h"
#include "platform/ui/TextLabel.h"
#include "support/WorldFixture.h"

namespace app::test {
namespace {

class PartialFrame : public InterfaceFixture {
  protected:
    SpriteView* Place(const std::string& name, const std::string& reference, Vec2 at,
                      int order = 0) {
        return PlaceSprite(EmptyScene(), name, reference, at, order);
    }
    static std::string Art(const std::string& file) { return Fixture("render/" + file).string(); }

    // Pixels where two frames differ by more than blending's rounding.
    static int Differing(const FrameImage& a, const FrameImage& b) {
        int n = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) n += a.At(x, y).Near(b.At(x, y)) ? 0 : 1;
        return n;
    }

    // The picture drawn from nothing: a new background colour for a frame makes the world
    // draw every view again, not only where something changed.
    static FrameImage DrawnAfresh() {
        Camera* camera = Camera::Main();
        const Color bg = camera->backgroundColor;
        camera->backgroundColor = {bg.r, bg.g, 1 - bg.b, 1};
        FrameImage::Capture();
        camera->backgroundColor = bg;
        return FrameImage::Capture();
    }

    static double DamagedShare() {
        long long area = 0;
        for (const SDL_Rect& r : Runtime::Get().LastDamage().Rects())
            area += static_cast<long long>(r.w) * r.h;
        return static_cast<double>(area) / (1280.0 * 720.0);
    }
};

TEST_F(PartialFrame, LeavesWhatAWholeFrameShowsAfterEveryKindOfChange) {
    ASSERT_TRUE(Runtime::Get().SoftwareRendering());
    // A backdrop stretched far past its pixels, stickers over it, an interface over both.
    SpriteView* backdrop = Place("Backdrop", Art("halves.svg"), {0, 0}, -10);
    backdrop->node().SetLocalScale({4.7f, 5.3f, 1});
    SpriteView* tree = Place("Tree", "emoji:🌳", {-2.2f, 0.4f});
    tree->SetMaterial(Material::Outlined());
    SpriteView* disc = Place("Disc", Art("disc.svg"), {1.9f, 1.1f});
    ImageWidget* panel = Box("Panel", Root(), {0, -420}, {1700, 180}, {1, 1, 1, 0.85f});
    panel->SetSprite(Sprite::Load(Art("halves.svg")));
    ImageWidget* button = Box("Button", Root(), {760, 380}, {150, 150}, {1, 1, 1, 1});
    button->SetSprite(Sprite::Load("emoji:⭐"));
    LayoutRect* lr = Rect("Label", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-600, 420}, {500, 120});
    auto* label = lr->GetNode()->AddComponent<TextLabel>();
    label->color = {1, 1, 1, 1};
    label->fontSize = 60;
    label->SetText("Bix's Home");
    FrameImage::Capture();
    SpriteView* added = nullptr;

    struct Change {
        const char* name;
        std::function<void()> make;
        double most;  // the share of the screen it may draw again
    };
    const Change changes[] = {
        {"a sticker nudged",
         [&] {
             tree->node().SetPosition({-2.07f, 0.47f, 0});
         },
         0.05},
        {"a sticker dragged under the panel",
         [&] {
             tree->node().SetPosition({-1.3f, -3.9f, 0});
         },
         0.08},
        {"a sticker turned, grown and mirrored",
         [&] {
             tree->node().SetLocalRotation(31);
             tree->node().SetLocalScale({1.4f, 1.4f, 1});
             tree->SetFlipX(true);
         },
         0.08},
        {"raised over another",
         [&] {
             disc->node().SetPosition({-1.0f, -3.5f, 0});
             disc->SetDrawOrder(3);
         },
         0.1},
        {"lowered under it", [&] { disc->SetDrawOrder(-3); }, 0.05},
        {"tinted and faded",
         [&] {
             disc->SetColor({0.2f, 1, 0.4f, 0.6f});
         },
         0.05},
        {"hidden", [&] { tree->node().SetActive(false); }, 0.05},
        {"shown again", [&] { tree->node().SetActive(true); }, 0.05},
        {"a sticker added",
         [&] {
             added = Place("Added", "emoji:🌳", {4.1f, -0.3f});
         },
         0.05},
        {"a sticker removed", [&] { Destroy(added->GetNode()); }, 0.05},
        {"a button pulsing",
         [&] {
             button->node().SetLocalScale({1.07f, 1.07f, 1});
         },
         0.05},
        {"a button pressed",
         [&] {
             button->SetTint({0.7f, 0.7f, 0.7f, 1});
         },
         0.05},
        {"a text changed", [&] { label->SetText("Grandma's Kitchen"); }, 0.08},
        {"the panel faded",
         [&] {
             panel->SetColor({1, 1, 1, 0.4f});
         },
         0.3},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        Step(2);  // a destroyed node goes at the end of the first
        const FrameImage partial = FrameImage::ReadCurrent();
        EXPECT_LE(DamagedShare(), c.most);
        EXPECT_EQ(Differing(partial, DrawnAfresh()), 0);
    }

    // A sticker moving frame after frame is drawn over the layer, which is not drawn again
    // while it crosses open ground; it slides under a sticker above it in the order.
    disc->SetDrawOrder(10);
    tree->SetDrawOrder(20);
    tree->node().SetPosition({3.0f, -1.0f, 0});
    Step(1);
    for (int i = 0; i < 14; ++i) {
        const long long layerDraws = WorldRenderer::WorldDraws();
        disc->node().SetPosition({-2.0f + 0.35f * static_cast<float>(i), -1.0f, 0});
        Step(1);
        if (i >= 3 && i < 8) {
            EXPECT_EQ(WorldRenderer::WorldDraws(), layerDraws) << "frame " << i;
        }
        EXPECT_LE(DamagedShare(), 0.1);
    }
    const FrameImage moving = FrameImage::ReadCurrent();
    EXPECT_EQ(Differing(moving, DrawnAfresh()), 0) << "under the sticker above it";
    disc->node().SetPosition({0, 2, 0});
    Step(1);
    tree->SetColor({1, 1, 1, 0.5f});  // once it rests, it is in the layer again
    Step(1);
    const FrameImage rested = FrameImage::ReadCurrent();
    EXPECT_EQ(Differing(rested, DrawnAfresh()), 0) << "once it rests";

    // A change nobody can see (a node far outside the view) draws nothing.
    const long long drawn = Runtime::Get().FramesDrawn();
    Place("Far", "emoji:🌳", {400, 0});
    Step(2);
    EXPECT_EQ(Runtime::Get().FramesDrawn(), drawn);
}

// A dragged sticker passes others in the draw order frame after frame (lower on the screen is
// drawn on top); only where it was and is may change, wherever the ones it passes stand.
TEST_F(PartialFrame, AStickerPassingOthersInTheOrderDamagesOnlyItsOwnPlaces) {
    SpriteView* mover = Place("Mover", "emoji:🚗", {0, 0}, 0);
    // More than the few moving views drawn over the layer, which this one stays beneath.
    for (int i = 0; i < 14; ++i)
        Place("Far", "emoji:🌳", {i % 2 ? 5.5f : -5.5f, 3.6f - 1.2f * static_cast<float>(i / 2)},
              i + 1);
    Place("Near", "emoji:🌲", {0.4f, 0.2f}, 4);
    FrameImage::Capture();
    mover->node().SetPosition({0.1f, 0, 0});
    Step(1);
    const double nudge = DamagedShare();
    for (int order : {2, 5, 3, 6, -1}) {
        SCOPED_TRACE(order);
        mover->SetDrawOrder(order);
        mover->node().SetPosition({mover->node().Position().x + 0.1f, 0, 0});
        Step(1);
        EXPECT_LE(DamagedShare(), nudge * 1.05);
        const FrameImage partial = FrameImage::ReadCurrent();
        EXPECT_EQ(Differing(partial, DrawnAfresh()), 0);
    }
}

// In a dense pile most of each picture is hidden by opaque parts of those drawn later, which a
// redraw leaves out; turned, mirrored, faded and outlined stickers among them, and a square of
// solid colour that hides whole tiles, must still come out as a whole frame draws them.
TEST_F(PartialFrame, ADensePileComesOutAsAWholeFrameDrawsIt) {
    const std::string pictures[] = {"emoji:🚌", "emoji:🌲", Art("red.svg"), Art("disc.svg"),
                                    "emoji:🐕"};
    std::vector<SpriteView*> pile;
    for (int i = 0; i < 60; ++i) {
        const float x = -2.0f + 0.37f * static_cast<float>((i * 7) % 11);
        const float y = -1.5f + 0.29f * static_cast<float>((i * 5) % 11);
        SpriteView* v = Place("Pile", pictures[i % 5], {x, y}, static_cast<int>(-100 * y));
        if (i % 9 == 4) v->node().SetLocalRotation(20.0f * static_cast<float>(i % 4 + 1));
        if (i % 7 == 3) v->SetFlipX(true);
        if (i % 11 == 5) v->SetColor({1, 0.8f, 0.8f, 0.7f});
        if (i % 6 == 1) v->SetMaterial(Material::Outlined());
        if (i % 8 == 2) v->node().SetLocalScale({1.6f, 1.3f, 1});
        pile.push_back(v);
    }
    // A square over everything, whose edge falls inside a tile, over a disc beneath everything.
    Place("Lid", Art("red.svg"), {0.05f, 0.1f}, 500)->node().SetLocalScale({2, 2, 1});
    Place("Beneath", Art("disc.svg"), {1.0f, 0.1f}, -500);
    FrameImage::Capture();
    SpriteView* dragged = pile[30];
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const float y = -1.2f + 0.23f * static_cast<float>(i);
        dragged->node().SetPosition({-1.5f + 0.31f * static_cast<float>(i), y, 0});
        dragged->SetDrawOrder(static_cast<int>(-100 * y));
        Step(1);
        const FrameImage partial = FrameImage::ReadCurrent();
        EXPECT_EQ(Differing(partial, DrawnAfresh()), 0);
    }
}

}  // namespace
}  // namespace app::test
