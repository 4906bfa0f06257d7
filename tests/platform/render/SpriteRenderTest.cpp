/*
 * Places sprites in a small world, captures the frame and compares single pixels, so that colour,
 * order, flip, tint and sticker borders are judged by what reaches the screen. Other tests ask the
 * hit shapes, the camera and the scene reader directly. The picture is 1280 x 720 with 72 screen
 * pixels to a world unit and the origin at (640, 360), which is where the pixel offsets come from.
 * Draw counters show when a frame or the world layer was really drawn, so they are read before a
 * change and compared after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/SceneFile.h"
#include "platform/render/Material.h"
#include "platform/render/WorldRenderer.h"
#include "support/WorldFixture.h"

namespace app::test {
namespace {

// The background is black too, so kBlack at a spot also stands for nothing drawn there.
constexpr Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

using SpriteRender = WorldFixture;

// The spread between the strongest and weakest channel: black, white and grey give 0, pure red
// gives 255. Background and plain grey edges are therefore not counted.
bool Colourful(Rgba p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40;
}

TEST_F(SpriteRender, EmojiDrawsInColourWithTransparentSurround) {
    SpriteView* tree = Place("Tree", "emoji:🌳", {0, 0});
    ASSERT_TRUE(tree->sprite);
    EXPECT_EQ(tree->sprite.Name(), "🌳");
    EXPECT_EQ(tree->sprite.PixelWidth(), 136);
    EXPECT_EQ(tree->sprite.PixelHeight(), 128);
    const FrameImage img = FrameImage::Capture();
    // The glyph covers 136x128 sprite pixels, drawn at 0.72 screen pixels each around (640, 360).
    const int coloured = img.Count(600, 320, 680, 400, Colourful);
    // The counted square is about 80 x 80 = 6400 pixels, so nearly half of it must be in colour; a
    // glyph drawn in grey or as an empty box would fail.
    EXPECT_GT(coloured, 3000) << "the middle of the glyph is drawn in colour";
    // The picture reaches 136 x 0.72 / 2 = 49 pixels sideways and 128 x 0.72 / 2 = 46 up and down,
    // so (47, 44) is just inside its corner.
    EXPECT_TRUE(img.At(640 - 47, 360 + 44).Near(kBlack))
        << "the corner of the picture is transparent";
    EXPECT_TRUE(img.At(640 + 47, 360 + 44).Near(kBlack));
}

// Samples a grid over the picture and asks both the outline and the pixels about each point. The
// 0.01 offset keeps the first samples off the very edge, and the inner loop's step also counts the
// total.
TEST_F(SpriteRender, TracedHitShapeFollowsTheGlyph) {
    SpriteView* tree = Place("Tree", "emoji:🌳", {0, 0});
    auto* shape = tree->node().AddComponent<PolygonHitShape>();
    ASSERT_FALSE(shape->Loops().empty());
    const Rect b = tree->sprite.LocalBounds();
    int agree = 0, total = 0, inside = 0;
    for (float y = b.y + 0.01f; y < b.y + b.h; y += 0.05f)
        for (float x = b.x + 0.01f; x < b.x + b.w; x += 0.05f, ++total) {
            const bool opaque = tree->sprite.OpaqueAt({x, y});
            agree += shape->Contains({x, y}) == opaque ? 1 : 0;
            inside += opaque ? 1 : 0;
        }
    // These two bounds keep the agreement below meaningful: with a picture almost wholly opaque or
    // wholly clear, a plain box or an empty shape would agree nearly everywhere.
    EXPECT_GT(inside, total / 4);
    EXPECT_LT(inside, total * 9 / 10) << "the glyph leaves transparent parts";
    // An outline made of straight edges cannot follow each pixel, so up to 3 samples in 100 may
    // differ.
    EXPECT_GT(agree, total * 97 / 100) << "the outline matches the opaque pixels";
    EXPECT_FALSE(shape->Contains({b.x + 0.02f, b.y + b.h - 0.02f}))
        << "a transparent corner is outside";
}

TEST_F(SpriteRender, HigherDrawOrderCoversLowerAndTiesGoByCreation) {
    SpriteView* red = Place("Red", Art("red.svg"), {0, 0}, 5);
    SpriteView* blue = Place("Blue", Art("blue.svg"), {0.3f, 0}, 1);
    // Blue's centre is 0.3 x 72 = 22 pixels right of red's, so x 650 lies where the two overlap
    // and shows whichever is on top.
    EXPECT_TRUE(FrameImage::Capture().At(650, 360).Near(kRed));
    blue->SetDrawOrder(6);
    EXPECT_TRUE(FrameImage::Capture().At(650, 360).Near(kBlue));
    blue->SetDrawOrder(5);  // equal: the one made later is on top
    EXPECT_TRUE(FrameImage::Capture().At(650, 360).Near(kBlue));
    red->node().SetActive(false);
    // x 610 was covered by red alone, so blue, still active, does not hide the result.
    EXPECT_TRUE(FrameImage::Capture().At(640 - 30, 360).Near(kBlack))
        << "an inactive node is not drawn";
}

TEST_F(SpriteRender, FlipMirrorsAboutThePivot) {
    SpriteView* halves = Place("Halves", Art("halves.svg"), {0, 0});
    FrameImage img = FrameImage::Capture();
    // 36 pixels is half a unit, well inside each half and away from the seam at the pivot.
    EXPECT_TRUE(img.At(640 - 36, 360).Near(kRed));
    EXPECT_TRUE(img.At(640 + 36, 360).Near(kBlue));
    halves->SetFlipX(true);
    img = FrameImage::Capture();
    EXPECT_TRUE(img.At(640 - 36, 360).Near(kBlue));
    EXPECT_TRUE(img.At(640 + 36, 360).Near(kRed));
}

// The shapes are asked right after each change, with no step or capture between, so they must
// follow the node and the view without waiting for a frame.
TEST_F(SpriteRender, HitShapesFollowTheFlipScaleAndRotation) {
    // Opaque on its left half only: 2 x 1 units, the right unit transparent.
    SpriteView* half = Place("Half", Art("left-half.svg"), {0, 0});
    auto* traced = half->node().AddComponent<PolygonHitShape>();
    auto* box = half->node().AddComponent<BoxHitShape>();
    EXPECT_TRUE(traced->Contains({-0.5f, 0}));
    EXPECT_FALSE(traced->Contains({0.5f, 0}));
    EXPECT_TRUE(box->Contains({0.5f, 0})) << "the box covers the whole picture";
    half->SetFlipX(true);
    EXPECT_FALSE(traced->Contains({-0.5f, 0}));
    EXPECT_TRUE(traced->Contains({0.5f, 0}));
    half->SetFlipX(false);
    half->node().SetLocalScale({2, 2, 1});
    // At scale 2 the opaque half spans x -2 to 0 and y -1 to 1. Unscaled, the picture ends at x -1
    // and y 0.5, so this point is inside only if the scale is applied.
    EXPECT_TRUE(traced->Contains({-1.5f, 0.8f}));
    half->node().SetLocalRotation(90);  // the opaque half now lies below the pivot
    // A quarter turn counterclockwise takes (-1.5, 0) to (0, -1.5); the clear half goes to the
    // opposite side.
    EXPECT_TRUE(traced->Contains({0, -1.5f}));
    EXPECT_FALSE(traced->Contains({0, 1.5f}));
    // Points given in the file or in code replace the traced outline.
    traced->SetPoints({{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}});
    EXPECT_TRUE(traced->Contains({0, 0}));
    // This point was inside the traced outline a moment ago. The new square reaches only 0.1 x 2 =
    // 0.2 units from the pivot.
    EXPECT_FALSE(traced->Contains({0, -1.5f}));
}

// Size in units is pixels divided by density: 200 / 100 and 600 / 300 both give 2. The density
// therefore has to count in the cache as well, or the second load would return the first picture.
TEST_F(SpriteRender, SvgRendersAtTheSpritesDensity) {
    const Sprite normal = Sprite::Load(Art("disc.svg"));
    SpriteOptions dense;
    dense.pixelsPerUnit = 300;
    const Sprite sharp = Sprite::Load(Art("disc.svg"), dense);
    EXPECT_EQ(normal.PixelWidth(), 200);
    EXPECT_EQ(sharp.PixelWidth(), 600);
    EXPECT_FLOAT_EQ(normal.Size().x, 2.0f);
    EXPECT_FLOAT_EQ(sharp.Size().x, 2.0f) << "density changes sharpness, not size";
    // The denser load in between has not replaced the first entry.
    EXPECT_EQ(Sprite::Load(Art("disc.svg")), normal) << "cached";
    // A file that is not there gives an empty sprite, which tests as false, and a log line naming
    // the file.
    EXPECT_FALSE(Sprite::Load(Art("missing.svg")));
    EXPECT_TRUE(Log::Contains("missing.svg"));
}

TEST_F(SpriteRender, ColourTintsAndFadesTheSprite) {
    SpriteView* red = Place("Red", Art("red.svg"), {0, 0});
    red->SetColor({1, 1, 1, 0.5f});
    // Half of 255 over black is 127.5; the tolerance of 3 leaves room for rounding.
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near({128, 0, 0, 255}, 3));
    // The tint multiplies the picture's colour, so black leaves nothing of the red even at full
    // alpha.
    red->SetColor({0, 0, 0, 1});
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kBlack));
}

TEST_F(SpriteRender, StickerLooksDrawABorderAroundTheShape) {
    SpriteView* disc = Place("Disc", Art("disc.svg"), {0, 0});
    // The disc has radius 1 unit = 72 screen pixels.
    EXPECT_TRUE(FrameImage::Capture().At(640 + 74, 360).Near(kBlack));
    disc->SetMaterial(Material::Outlined());
    FrameImage img = FrameImage::Capture();
    // The disc ends at 72, so 73 is the first pixel clearly outside it; the capture before the
    // look was set showed this side black.
    EXPECT_TRUE(img.At(640 + 73, 360).Near(kWhite, 10)) << "paper border just outside the disc";
    EXPECT_TRUE(img.At(640, 360).Near({0, 192, 0, 255}, 3)) << "the picture itself is unchanged";
    // (60, 60) is about 85 pixels from the centre, beyond disc and border, yet inside the 72-pixel
    // half width of the picture's box.
    EXPECT_TRUE(img.At(640 + 60, 360 + 60).Near(kBlack))
        << "the border follows the shape, not the box";
    disc->SetMaterial(Material::Selected());
    img = FrameImage::Capture();
    const Rgba outline = img.At(640 + 77, 360);
    // Strong red with little blue rules out both the white paper and the black background.
    EXPECT_GT(outline.r, 200);
    EXPECT_LT(outline.b, 100) << "a bright outline beyond the border";
    EXPECT_EQ(Material::Named("outlined").Name(), "outlined");
}

TEST_F(SpriteRender, BakedStickerLooksMatchTheBorderAndPictureDrawnApart) {
    // An untinted view draws its look in one baked texture; a tint too faint to show sends the
    // same view down the path that draws the border and then the picture.
    constexpr Color kFaint{1, 1, 1, 0.999f};
    struct Case {
        const char* look;
        std::string sprite;
        float angle;
        bool flip;
    } cases[] = {{"outlined", "emoji:🌳", 0, false},
                 {"selected", "emoji:🌳", 30, true},
                 {"outlined", Art("disc.svg"), -15, false}};
    for (const Case& c : cases) {
        SpriteView* v = Place("Sticker", c.sprite, {0.3f, -0.2f});
        v->SetMaterial(Material::Named(c.look));
        v->node().SetLocalRotation(c.angle);
        v->SetFlipX(c.flip);
        const FrameImage baked = FrameImage::Capture();
        // Only the colour changes between the two captures, so place, angle and flip are the same
        // and a difference comes from the drawing path.
        v->SetColor(kFaint);
        const FrameImage apart = FrameImage::Capture();
        // The two paths sample the pictures at different pixel phases, so single pixels along
        // sharp edges differ; the look is compared in blocks of 8x8 pixels.
        int worst = 0, covered[2] = {0, 0};
        // Only whole blocks are visited; 1280 and 720 both divide by 8, so no strip is left over
        // at the right or bottom.
        for (int by = 0; by + 8 <= baked.Height(); by += 8)
            for (int bx = 0; bx + 8 <= baked.Width(); bx += 8) {
                // The first index is the path, 0 for baked and 1 for apart; the second is the
                // colour channel.
                int sum[2][3] = {};
                for (int y = by; y < by + 8; ++y)
                    for (int x = bx; x < bx + 8; ++x) {
                        const Rgba p[2] = {baked.At(x, y), apart.At(x, y)};
                        for (int i = 0; i < 2; ++i) {
                            sum[i][0] += p[i].r, sum[i][1] += p[i].g, sum[i][2] += p[i].b;
                            // Counts pixels that are not fully black, which gives the area each
                            // path has drawn on.
                            covered[i] += std::max({p[i].r, p[i].g, p[i].b}) > 0 ? 1 : 0;
                        }
                    }
                // A sum over 64 pixels divided by 64 is the block's mean difference in that
                // channel. Six pixels off by 255 give 1530 / 64 = 23 and pass; seven give 27 and
                // fail the limit of 24.
                for (int ch = 0; ch < 3; ++ch)
                    worst = std::max(worst, std::abs(sum[0][ch] - sum[1][ch]) / 64);
            }
        // Without this, two empty pictures would match perfectly.
        EXPECT_GT(covered[0], 5000) << c.look << " " << c.sprite;
        // The areas may differ by 2 in 100: for 10000 covered pixels, by 200.
        EXPECT_NEAR(covered[0], covered[1], covered[1] / 50) << c.look << " " << c.sprite;
        EXPECT_LE(worst, 24) << c.look << " " << c.sprite;
        Destroy(v->GetNode());
        // The destroyed node goes during this step; without it the old sticker would still be in
        // the next case's captures.
        Step(1);
    }
}

TEST_F(SpriteRender, StillFramesAreNotDrawnAgain) {
    SpriteView* red = Place("Red", Art("red.svg"), {0, 0});
    // Lets the first frames be drawn before the count is taken, so the still steps start from a
    // settled picture.
    Step(2);
    const long long drawn = Runtime::Get().FramesDrawn();
    Step(5);
    EXPECT_EQ(Runtime::Get().FramesDrawn(), drawn);
    red->SetColor({1, 0, 0, 0.5f});
    Step(1);
    // One changed step draws one frame. The camera change gets a step of its own, so it must add
    // exactly one more.
    EXPECT_EQ(Runtime::Get().FramesDrawn(), drawn + 1);
    camera->SetOrthographicSize(4);
    Step(1);
    EXPECT_EQ(Runtime::Get().FramesDrawn(), drawn + 2);
}

// The world is kept in a layer between frames: a frame where only something outside it changed
// copies the layer; any change to what a view is drawn from draws the world again, and the
// picture shows the change with nothing left where the view was.
TEST_F(SpriteRender, TheWorldLayerIsDrawnAgainExactlyWhenTheWorldChanges) {
    SpriteView* red = Place("Red", Art("red.svg"), {0, 0});
    SpriteView* blue = Place("Blue", Art("blue.svg"), {3, 0});
    // Brings the layer up to date, so the count taken next belongs to a world already drawn.
    FrameImage::Capture();
    const long long before = WorldRenderer::WorldDraws();
    Node::MarkVisualChange();  // as an interface change does
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kRed));
    EXPECT_EQ(WorldRenderer::WorldDraws(), before) << "an unchanged world is copied";

    struct Change {
        const char* name;
        std::function<void()> make;
        Vec2 at;  // a screen spot and what it shows after the change
        Rgba shows;
    };
    // The changes build on each other and must keep this order: a later one starts from where the
    // earlier ones left the two sprites.
    const Change changes[] = {
        {"moved",
         [&] {
             // 3 units x 72 = 216 pixels, so red goes to x 424. This entry checks that the old
             // place is empty; the next one changes nothing and checks the new place.
             red->node().SetPosition({-3, 0, 0});
         },
         {640, 360},
         kBlack},
        {"moved, new place", [] {}, {640 - 216, 360}, kRed},
        {"tinted",
         [&] {
             // A blue tint on a purely red picture multiplies to black.
             red->SetColor({0, 0, 1, 1});
         },
         {640 - 216, 360},
         kBlack},
        {"raised over",
         [&] {
             // White undoes the tint, so red can be told from blue once it lies on the same spot.
             red->SetColor(Color::White());
             red->node().SetPosition({3, 0, 0});
             red->SetDrawOrder(5);
         },
         {640 + 216, 360},
         kRed},
        {"lowered under", [&] { red->SetDrawOrder(-5); }, {640 + 216, 360}, kBlue},
        {"picture swapped",
         [&] { blue->SetSprite(Sprite::Load(Art("red.svg"))); },
         {640 + 216, 360},
         kRed},
        {"hidden",
         [&] {
             // Both stand on this spot, so hiding one would only uncover the other.
             blue->node().SetActive(false);
             red->node().SetActive(false);
         },
         {640 + 216, 360},
         kBlack},
        {"camera moved",
         [&] {
             red->node().SetActive(true);
             // The camera now looks at x 3, where red stands, so red appears in the middle of the
             // screen without having moved.
             camera->node().SetPosition({3, 0, 0});
         },
         {640, 360},
         kRed},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const long long drawn = WorldRenderer::WorldDraws();
        c.make();
        const FrameImage img = FrameImage::Capture();
        EXPECT_TRUE(img.At(static_cast<int>(c.at.x), static_cast<int>(c.at.y)).Near(c.shows));
        // At most one, not exactly one, because the entry with the empty change need not draw the
        // world.
        EXPECT_LE(WorldRenderer::WorldDraws(), drawn + 1);
    }
}

TEST_F(SpriteRender, CameraConversionsAgree) {
    camera->node().SetPosition({2, 1, -10});
    // The view is 2 x 5 = 10 units high, and 720 / 10 = 72.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 72.0f);
    const Vec3 s = camera->WorldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(s.x, 640);
    EXPECT_FLOAT_EQ(s.y, 360);
    const Vec3 w = camera->ScreenToWorldPoint({0, 0, 0});
    // Screen (0, 0) is the lower left corner: half of 1280 is 640 / 72 = 8.89 units left of the
    // camera, and the bottom lies 5 units below it.
    EXPECT_NEAR(w.x, 2 - 640.0f / 72, 1e-4);
    EXPECT_NEAR(w.y, 1 - 5, 1e-4);
    const Vec3 v = camera->WorldToViewportPoint({2, 6, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-6);
    // y 6 is 5 units above the camera, the top edge of the view, which is 1 in viewport terms.
    EXPECT_NEAR(v.y, 1.0f, 1e-6);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(SpriteRender, SceneFilesDeclareSpritesAndShapes) {
    const std::string disc = Art("disc.svg");
    // The sprite is given in both accepted forms: a plain reference for the tree, and for the disc
    // an object that adds density, name and pivot.
    Json doc = {
        {"format", 1},
        {"name", "Sprites"},
        {"nodes",
         {{{"name", "Main Camera"},
           {"tag", "MainCamera"},
           {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}},
          {{"name", "Tree"},
           {"transform", {{"position", {1, 0, 0}}}},
           {"components",
            {{{"type", "SpriteView"},
              {"sprite", "emoji:🌳"},
              {"drawOrder", 3},
              {"flipX", true},
              {"material", "outlined"}},
             {{"type", "PolygonHitShape"}}}}},
          {{"name", "Disc"},
           {"components",
            {{{"type", "SpriteView"},
              {"sprite",
               {{"path", disc}, {"pixelsPerUnit", 50}, {"name", "ball"}, {"pivot", {0.5, 0}}}}},
             {{"type", "BoxHitShape"}}}}}}}};
    Scene::SetActive(BuildScene(doc, "Sprites", "inline"));
    Node* tree = Scene::Active()->Find("Tree");
    ASSERT_NE(tree, nullptr);
    auto* sv = tree->GetComponent<SpriteView>();
    EXPECT_EQ(sv->sprite.Reference(), "emoji:🌳");
    EXPECT_EQ(sv->drawOrder, 3);
    EXPECT_TRUE(sv->flipX);
    EXPECT_EQ(sv->material.Name(), "outlined");
    auto* ball = Scene::Active()->Find("Disc")->GetComponent<SpriteView>();
    EXPECT_EQ(ball->sprite.Name(), "ball");
    // The disc is 2 units wide, so 50 pixels per unit make 100 pixels.
    EXPECT_EQ(ball->sprite.PixelWidth(), 100);
    EXPECT_FLOAT_EQ(ball->sprite.Size().x, 2.0f);
    const Rect box = Scene::Active()->Find("Disc")->GetComponent<BoxHitShape>()->LocalBox();
    // The pivot (0.5, 0) is the middle of the lower edge, so the 2 x 2 box runs from x -1 to 1 and
    // from y 0 to 2.
    EXPECT_EQ(box, (Rect{-1, 0, 2, 2}));
    WriteContext wc;
    const Json back = NodeToJson(Scene::Active()->Find("Disc"), wc);
    // The name given in the file must survive writing, not be replaced by one taken from the path.
    EXPECT_EQ(back["components"][0]["sprite"]["name"], "ball");
}

}  // namespace
}  // namespace app::test
