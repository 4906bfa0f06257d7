#pragma once
// What the real-window tests share: screen points in X's orientation, where a node shows on
// the screen, screenshots read back and compared region by region.
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"

namespace app::e2e {
namespace fs = std::filesystem;

inline constexpr int kWidth = 1280, kHeight = 720;

// Screen points in X's orientation (top-left origin) for the real window.
struct Point {
    int x = 0, y = 0;
};

inline Point ToX(Vec2 lowerLeft) {
    return {static_cast<int>(lowerLeft.x), kHeight - static_cast<int>(lowerLeft.y)};
}

inline Point CentreOf(const Node* node) {
    if (auto* rect = node->GetComponent<LayoutRect>()) {
        const Rect r = rect->ScreenRect();
        return ToX({r.x + r.w / 2, r.y + r.h / 2});
    }
    return ToX(Camera::Main()->WorldToScreenPoint(node->Position()).xy());
}

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const fs::path& png) {
        if (SDL_Surface* raw = IMG_Load(png.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    }
};

// Share of pixels in a square around `p` that differ between two pictures.
inline double Changed(const Picture& a, const Picture& b, Point p, int half = 30) {
    if (!a.s || !b.s) return 0;
    int changed = 0, all = 0;
    for (int y = p.y - half; y < p.y + half; ++y)
        for (int x = p.x - half; x < p.x + half; ++x) {
            if (x < 0 || y < 0 || x >= a.s->w || y >= a.s->h) continue;
            ++all;
            changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    return all ? static_cast<double>(changed) / all : 0;
}

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace app::e2e
