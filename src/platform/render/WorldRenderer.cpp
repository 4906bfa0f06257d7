#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/OpaqueArea.h"
#include "platform/render/PictureCopy.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteView.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Node.h"

namespace app {
namespace {

[[maybe_unused]] const bool registered = RuntimeSystems::Register<WorldRenderer>();
int lastDrawCount = 0;
long long worldDraws = 0;

// The world as last drawn, kept in a texture of the screen's size: a frame whose world is
// unchanged (only the interface moves, a pulse or a note) copies the parts it needs from it,
// and a frame where some views changed draws again only the rectangles they were and are in.
struct Layer {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool valid = false;
    void Release() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        valid = false;
    }
} layer;

LookHash& Mix(LookHash& h, const Color& c) {
    return h.Add(c.r).Add(c.g).Add(c.b).Add(c.a);
}

struct View {
    Vec2 center;
    float ppu;
};

View ViewOf(const Camera* camera) {
    if (camera) {
        const Rect r = camera->WorldView();
        return {{r.x + r.w / 2, r.y + r.h / 2}, camera->PixelsPerUnit()};
    }
    return {{0, 0}, static_cast<float>(Screen::Height()) / 10.0f};
}

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// Where a view's picture falls on the screen this frame.
struct Placement {
    SDL_FRect dst;
    SDL_FPoint center;  // the pivot inside dst
    float angle;        // degrees clockwise on screen
    int flip;
    float k;      // screen pixels per sprite pixel at scale 1
    float shown;  // screen pixels per sprite pixel as drawn
    Vec3 scale;
};

Placement Place(const View& view, const SpriteView& sv, int screenW, int screenH) {
    const Sprite& sprite = sv.sprite;
    const Node& node = sv.node();
    const Vec3 pos = node.Position();
    const Vec3 scale = node.LossyScale();
    const float k = view.ppu / sprite.PixelsPerUnit();
    const float dw = static_cast<float>(sprite.PixelWidth()) * k * std::fabs(scale.x);
    const float dh = static_cast<float>(sprite.PixelHeight()) * k * std::fabs(scale.y);
    const bool flipX = sv.flipX != (scale.x < 0), flipY = scale.y < 0;
    const Vec2 pivot = sprite.Pivot();
    const float px = (flipX ? 1 - pivot.x : pivot.x) * dw;
    const float py = (flipY ? pivot.y : 1 - pivot.y) * dh;
    const float sx = (pos.x - view.center.x) * view.ppu + static_cast<float>(screenW) / 2;
    const float sy = static_cast<float>(screenH) / 2 - (pos.y - view.center.y) * view.ppu;
    return {{sx - px, sy - py, dw, dh},
            {px, py},
            -node.Rotation(),
            (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0),
            k,
            // Vector art is drawn from a raster of at least as many pixels as it is shown at.
            k * std::max(std::fabs(scale.x), std::fabs(scale.y)),
            scale};
}

// Asks for the memory of an object ahead of reading it.
void Prefetch(const void* object, size_t bytes) {
    const char* p = static_cast<const char*>(object);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

// SDL_HasIntersection without the call, for the loops over every view.
bool Meet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Drawable(const SpriteView& sv) {
    return sv.sprite && sv.color.a > 0;
}

// The screen pixels a view may touch: its picture, widened by the border a look adds.
SDL_Rect BoundsOf(const SpriteView& sv, const Placement& p) {
    const MaterialLook& look = sv.material.Look();
    const float m = look.look == Look::Plain
                        ? 0.0f
                        : (std::max(0.0f, look.border) + std::max(0.0f, look.outline) + 2) * p.k *
                              std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
    const SDL_FRect r{p.dst.x - m, p.dst.y - m, p.dst.w + 2 * m, p.dst.h + 2 * m};
    return app::BoundsOf(r, p.angle, {p.center.x + m, p.center.y + m});
}

// True when a view draws its look in one baked picture, the border with the picture over it:
// an untinted, opaque view of the normal blend; a tint or a fade must reach the picture alone.
bool DrawsBaked(const SpriteView& sv, const MaterialLook& look) {
    return look.look != Look::Plain && look.blend == Blend::Normal && sv.color == Color::White();
}

// Where a look's picture lands: the view's own place, widened by the look's pad on every side.
SDL_FRect PaddedPlace(const Placement& place, float pad) {
    const float px = pad * place.k * std::fabs(place.scale.x);
    const float py = pad * place.k * std::fabs(place.scale.y);
    return {place.dst.x - px, place.dst.y - py, place.dst.w + 2 * px, place.dst.h + 2 * py};
}

// `only`: the border picture of that look alone, in place of the view's own look.
void DrawOne(SDL_Renderer* r, const View& view, const SpriteView& sv, int screenW, int screenH,
             const MaterialLook* only = nullptr) {
    if (!Drawable(sv)) return;
    const Sprite& sprite = sv.sprite;
    const Placement place = Place(view, sv, screenW, screenH);
    const SDL_FRect& dst = place.dst;
    const float angle = place.angle;
    const int flip = place.flip;
    // Off-screen sprites cost a blit on the software renderer; skip them (rotation-safe bound).
    const float reach = dst.w + dst.h;
    const float sx = dst.x + place.center.x, sy = dst.y + place.center.y;
    if (sx + reach < 0 || sy + reach < 0 || sx - reach > static_cast<float>(screenW) ||
        sy - reach > static_cast<float>(screenH))
        return;
    const MaterialLook& look = only ? *only : sv.material.Look();
    const bool ownBlend = look.blend != Blend::Normal;
    if (look.look != Look::Plain) {
        // A view that does not draw its look baked draws the border and the picture apart.
        const bool baked = !only && DrawsBaked(sv, look);
        const Sprite::Picture lookPicture = sprite.LookPictureFor(look, baked, place.shown);
        if (lookPicture.texture) {
            const SDL_FRect at = PaddedPlace(place, lookPicture.pad);
            PictureStyle style;
            style.mod.a = Byte(sv.color.a);
            style.angle = angle;
            style.centre = {place.center.x + dst.x - at.x, place.center.y + dst.y - at.y};
            style.flip = static_cast<SDL_RendererFlip>(flip);
            CopyPicture(r, lookPicture.texture, nullptr, at, style);
            if (baked || only) {
                ++lastDrawCount;
                return;
            }
        }
    }
    if (only) return;
    const Sprite::Picture picture = sprite.PictureFor(place.shown);
    if (!picture.texture) return;
    PictureStyle style;
    style.mod = {Byte(sv.color.r), Byte(sv.color.g), Byte(sv.color.b), Byte(sv.color.a)};
    style.blend = ownBlend ? sv.material.BlendMode() : SDL_BLENDMODE_BLEND;
    style.angle = angle;
    style.centre = place.center;
    style.flip = static_cast<SDL_RendererFlip>(flip);
    CopyPicture(r, picture.texture, nullptr, dst, style);
    ++lastDrawCount;
}

}  // namespace

namespace {

// One view placed on the screen for this frame's pass.
struct Placed {
    const SpriteView* view;
    SDL_Rect bounds;
};

// The world's pass of the window's frame: what is on the screen, what the last frame drew and
// where they differ. A few views at the top of the order that move frame after frame (a
// picture under a finger) are left out of the layer and drawn over it where the frame draws,
// so that moving them costs their own pixels, not those of every view beneath them.
struct Pass {
    View view{};
    Color background;
    int w = 0, h = 0;
    std::uint64_t scene = 0;  // the camera's view, the background and the screen
    std::vector<Placed> placed;
    DrawList list, before;
    size_t live = 0, layerLive = 0;  // where the views drawn over the layer begin
    DamageRegion damage;             // the layer's
} pass;

// Views drawn over the layer at most; a moving one lower in the order stays in it.
constexpr size_t kLiveViews = 8;

void Clear(SDL_Renderer* renderer, const Color& bg, const SDL_Rect* r) {
    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    if (!r) {
        SDL_RenderClear(renderer);
        return;
    }
    // A clear ignores the clip rectangle.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Notes in `placed` the picture by which a view hides what is beneath it, and where; leaves it
// empty when the view hides nothing. Only an upright view of the normal blend at full alpha
// hides anything, by the picture it draws (an outlined look's border fills the shape's hollows).
void NoteCover(const SpriteView& sv, const Placement& p, SpriteView::Placed& placed) {
    const MaterialLook& look = sv.material.Look();
    if (look.blend != Blend::Normal || Byte(sv.color.a) != 255 || p.angle != 0) return;
    Sprite::Picture picture;
    if (DrawsBaked(sv, look)) picture = sv.sprite.LookPictureFor(look, true, p.shown);
    if (!picture.texture) picture = {sv.sprite.PictureFor(p.shown).texture, 0};
    if (picture.texture.Width() <= 0 || picture.texture.Height() <= 0) return;
    placed.cover = picture.texture;
    placed.coverAt = PaddedPlace(p, picture.pad);
    placed.coverFlip = p.flip;
}

// True when `placed`'s picture is fully opaque over all of screen rectangle `r`, a pixel and
// a scaled pixel around it included, which scaling may soften.
bool Hides(const SpriteView::Placed& placed, const SDL_Rect& r) {
    const Texture& t = placed.cover;
    const SDL_FRect& at = placed.coverAt;
    const float sx = at.w / static_cast<float>(t.Width());
    const float sy = at.h / static_cast<float>(t.Height());
    const float m = 1 + std::ceil(std::max(sx, sy));
    float x0 = static_cast<float>(r.x) - m - at.x, x1 = static_cast<float>(r.x + r.w) + m - at.x;
    float y0 = static_cast<float>(r.y) - m - at.y, y1 = static_cast<float>(r.y + r.h) + m - at.y;
    // A mirrored picture's pixels run the other way.
    if (placed.coverFlip & SDL_FLIP_HORIZONTAL) {
        const float left = at.w - x1;
        x1 = at.w - x0;
        x0 = left;
    }
    if (placed.coverFlip & SDL_FLIP_VERTICAL) {
        const float top = at.h - y1;
        y1 = at.h - y0;
        y0 = top;
    }
    return t.Opaque().AllOpaque(
        static_cast<int>(std::floor(x0 / sx)), static_cast<int>(std::floor(y0 / sy)),
        static_cast<int>(std::ceil(x1 / sx)), static_cast<int>(std::ceil(y1 / sy)));
}

// Where a view is this frame and what its pixels depend on, worked out again only when its
// node or one above it moved or its node changed parent (its world transform version tells),
// or its picture, look, mirroring or colour, the view of the world or the screen changed.
const SpriteView::Placed& PlaceAgain(const SpriteView& sv, std::uint64_t scene) {
    const std::uint64_t transforms = sv.node().WorldTransformVersion();
    const void* picture = &sv.sprite.Reference();  // one per loaded sprite
    const void* look = &sv.material.Look();
    SpriteView::Placed& p = sv.lastPlaced;
    if (p.scene == scene && p.transforms == transforms && p.picture == picture && p.look == look &&
        p.flipX == sv.flipX && p.color == sv.color)
        return p;
    const Placement place = Place(pass.view, sv, pass.w, pass.h);
    const Vec3 pos = sv.node().Position();
    LookHash hash;
    hash.Add(picture).Add(look);
    Mix(hash, sv.color).Add(static_cast<std::uint64_t>(sv.flipX));
    hash.Add(pos.x).Add(pos.y).Add(place.scale.x).Add(place.scale.y).Add(place.angle);
    p.scene = scene;
    p.transforms = transforms;
    p.picture = picture;
    p.look = look;
    p.flipX = sv.flipX;
    p.color = sv.color;
    p.hash = hash.Value();
    p.bounds = BoundsOf(sv, place);
    p.upright = place.angle == 0 && place.flip == 0;
    // Only a view on the screen hides anything; finding its picture may make it.
    p.cover = {};
    const SDL_Rect screen{0, 0, pass.w, pass.h};
    if (Meet(p.bounds, screen)) NoteCover(sv, place, p);
    return p;
}

void DrawViews(SDL_Renderer* renderer, const View& view, const Color& bg, int w, int h,
               const std::vector<SpriteView*>& views) {
    Clear(renderer, bg, nullptr);
    lastDrawCount = 0;
    ++worldDraws;
    for (const SpriteView* sv : views) DrawOne(renderer, view, *sv, w, h);
}

// A rectangle of a redraw cut into tiles, each knowing the highest view whose opaque part
// covers it: what lies beneath that view there cannot show.
constexpr int kTile = 16;

class Tiles {
  public:
    void Reset(const SDL_Rect& area) {
        area_ = area;
        x0_ = area.x / kTile;
        y0_ = area.y / kTile;
        cols_ = (area.x + area.w - 1) / kTile - x0_ + 1;
        rows_ = (area.y + area.h - 1) / kTile - y0_ + 1;
        top_.assign(static_cast<size_t>(cols_ * rows_), -1);
    }
    /// Tiles [c0, c1) x [r0, r1) that `b` touches within the area; false for none.
    bool Range(const SDL_Rect& b, int& c0, int& c1, int& r0, int& r1) const {
        SDL_Rect in{};
        if (!SDL_IntersectRect(&b, &area_, &in)) return false;
        c0 = in.x / kTile - x0_;
        c1 = (in.x + in.w - 1) / kTile - x0_ + 1;
        r0 = in.y / kTile - y0_;
        r1 = (in.y + in.h - 1) / kTile - y0_ + 1;
        return true;
    }
    /// The part of tiles [c0, c1) of row r inside the area.
    SDL_Rect Span(int c0, int c1, int r) const {
        const SDL_Rect t{(x0_ + c0) * kTile, (y0_ + r) * kTile, (c1 - c0) * kTile, kTile};
        SDL_Rect in{};
        SDL_IntersectRect(&t, &area_, &in);
        return in;
    }
    /// Views are offered from the top of the order down: each tile keeps the first that
    /// hides what is beneath it there.
    void Cover(const SpriteView::Placed& placed, int who) {
        int c0, c1, r0, r1;
        if (!placed.cover || !Range(placed.bounds, c0, c1, r0, r1)) return;
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) {
                int& t = top_[static_cast<size_t>(r * cols_ + c)];
                if (t < 0 && Hides(placed, Span(c, c + 1, r))) t = who;
            }
    }
    /// True when view `who` may show in tile (c, r).
    bool Shows(int c, int r, int who) const {
        return top_[static_cast<size_t>(r * cols_ + c)] <= who;
    }

  private:
    SDL_Rect area_{};
    int x0_ = 0, y0_ = 0, cols_ = 0, rows_ = 0;
    std::vector<int> top_;  // per tile: the view that hides what is beneath, or -1
} tiles;

std::vector<size_t> candidates;

// Draws one view of a redraw's rectangle where it may show: an upright one clipped to each
// run of tiles in a row that need it, any other (drawn from a turned copy made at each draw)
// once, over the box of those tiles; where that box holds tiles that hide it, the view that
// hides it there is drawn later.
void DrawShown(SDL_Renderer* renderer, const Placed& p, int who) {
    int c0, c1, r0, r1;
    if (!tiles.Range(p.bounds, c0, c1, r0, r1)) return;
    const bool upright = p.view->lastPlaced.upright;
    SDL_Rect box{};
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1;) {
            if (!tiles.Shows(c, r, who)) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < c1 && tiles.Shows(c, r, who)) ++c;
            const SDL_Rect span = tiles.Span(from, c, r);
            SDL_Rect clip{};
            if (!SDL_IntersectRect(&span, &p.bounds, &clip)) continue;
            if (upright) {
                SDL_RenderSetClipRect(renderer, &clip);
                DrawOne(renderer, pass.view, *p.view, pass.w, pass.h);
            } else if (box.w > 0) {
                SDL_UnionRect(&box, &clip, &box);
            } else {
                box = clip;
            }
        }
    if (box.w > 0) {
        SDL_RenderSetClipRect(renderer, &box);
        DrawOne(renderer, pass.view, *p.view, pass.w, pass.h);
    }
}

// Draws the pass's views from `from` to `to` within `region` of the current target, over its
// background colour or, with `clear` off, over what is there.
void DrawWithin(SDL_Renderer* renderer, const DamageRegion& region, size_t from, size_t to,
                bool clear) {
    if (region.Whole()) {
        if (clear) Clear(renderer, pass.background, nullptr);
        for (size_t i = from; i < to; ++i)
            DrawOne(renderer, pass.view, *pass.placed[i].view, pass.w, pass.h);
        return;
    }
    for (const SDL_Rect& r : region.Rects()) {
        SDL_RenderSetClipRect(renderer, &r);
        if (clear) Clear(renderer, pass.background, &r);
        candidates.clear();
        for (size_t i = from; i < to; ++i)
            if (Meet(pass.placed[i].bounds, r)) candidates.push_back(i);
        tiles.Reset(r);
        for (size_t c = candidates.size(); c-- > 1;)
            tiles.Cover(pass.placed[candidates[c]].view->lastPlaced, static_cast<int>(c));
        for (size_t c = 0; c < candidates.size(); ++c)
            DrawShown(renderer, pass.placed[candidates[c]], static_cast<int>(c));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace

void WorldRenderer::OnDamage(DamageRegion& frame) {
    const Camera* camera = Camera::Main();
    pass.background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    pass.view = ViewOf(camera);
    pass.w = Screen::Width();
    pass.h = Screen::Height();
    LookHash scene;
    scene.Add(pass.view.center.x).Add(pass.view.center.y).Add(pass.view.ppu);
    Mix(scene, pass.background)
        .Add(static_cast<std::uint64_t>(pass.w) << 32 | static_cast<std::uint32_t>(pass.h));
    std::swap(pass.list, pass.before);
    pass.list.Clear();
    pass.placed.clear();
    const SDL_Rect screen{0, 0, pass.w, pass.h};
    const std::vector<SpriteView*>& views = SpriteView::Sorted();
    for (size_t i = 0; i < views.size(); ++i) {
        // Most views are found unchanged, and reading them is waiting for memory: the views a
        // few steps ahead, and their nodes a step nearer, are asked for meanwhile.
        if (i + 8 < views.size()) Prefetch(views[i + 8], sizeof(SpriteView));
        if (i + 4 < views.size()) Prefetch(&views[i + 4]->node(), sizeof(Node));
        const SpriteView* sv = views[i];
        if (!Drawable(*sv)) continue;
        const SpriteView::Placed& placed = PlaceAgain(*sv, scene.Value());
        if (!Meet(placed.bounds, screen)) continue;
        pass.list.Add(reinterpret_cast<std::uintptr_t>(sv), placed.hash, placed.bounds);
        pass.placed.push_back({sv, placed.bounds});
    }
    pass.list.CountRuns(pass.before);
    const auto& entries = pass.list.Entries();
    pass.live = entries.size();
    for (size_t i = entries.size(); i-- > 0 && entries.size() - i <= kLiveViews;)
        if (entries[i].run >= 2) pass.live = i;
    pass.damage.Reset(pass.w, pass.h);
    if (!layer.valid || scene.Value() != pass.scene) {
        pass.damage.AddAll();
        frame.AddAll();
    } else {
        pass.list.Compare(pass.before, frame);
        pass.list.Compare(pass.before, pass.damage, pass.live, pass.layerLive);
    }
    pass.scene = scene.Value();
    for (const SDL_Rect& r : pass.damage.Rects()) frame.Add(r);
}

void WorldRenderer::OnRender(SDL_Renderer* renderer, const DamageRegion& frame) {
    if (layer.renderer != renderer || layer.w != pass.w || layer.h != pass.h) {
        layer.Release();
        layer.renderer = renderer;
        layer.w = pass.w;
        layer.h = pass.h;
        // On the window's own pixels the layer is kept in their format, so that copying from it
        // is copying memory.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window)
                                           : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (Runtime::Get().SoftwareRendering() && windowFormat != SDL_PIXELFORMAT_UNKNOWN)
            format = windowFormat;
        layer.texture =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, pass.w, pass.h);
        if (layer.texture) SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
    }
    const size_t all = pass.placed.size();
    if (!layer.texture) {
        lastDrawCount = 0;
        ++worldDraws;
        DrawWithin(renderer, frame, 0, all, true);
        return;
    }
    if (!layer.valid) {
        pass.damage.Reset(pass.w, pass.h);
        pass.damage.AddAll();
    }
    if (!pass.damage.Empty()) {
        lastDrawCount = 0;
        ++worldDraws;
        SDL_SetRenderTarget(renderer, layer.texture);
        DrawWithin(renderer, pass.damage, 0, pass.live, true);
        SDL_SetRenderTarget(renderer, nullptr);
        layer.valid = true;
    }
    pass.layerLive = pass.live;
    if (frame.Whole())
        SDL_RenderCopy(renderer, layer.texture, nullptr, nullptr);
    else
        for (const SDL_Rect& r : frame.Rects()) SDL_RenderCopy(renderer, layer.texture, &r, &r);
    DrawWithin(renderer, frame, pass.live, all, false);
}

void WorldRenderer::DrawWorld(SDL_Renderer* renderer) {
    const Camera* camera = Camera::Main();
    DrawViews(renderer, ViewOf(camera), camera ? camera->backgroundColor : Color{0, 0, 0, 1},
              Screen::Width(), Screen::Height(), SpriteView::Sorted());
}

long long WorldRenderer::WorldDraws() {
    return worldDraws;
}

void WorldRenderer::Draw(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view) {
    DrawOne(renderer, ViewOf(camera), view, Screen::Width(), Screen::Height());
}

void WorldRenderer::DrawBorder(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view,
                               const MaterialLook& look) {
    if (look.look != Look::Plain)
        DrawOne(renderer, ViewOf(camera), view, Screen::Width(), Screen::Height(), &look);
}

int WorldRenderer::LastDrawCount() {
    return lastDrawCount;
}

void WorldRenderer::OnShutdown() {
    layer.Release();
    layer.renderer = nullptr;
    // A runtime started again meets none of these views: their addresses may come back.
    pass = Pass{};
    Texture::ReleaseAllUploads();
}

}  // namespace app
