#pragma once
// A material is a named look for a sprite view:
//   "plain"     the picture as it is
//   "outlined"  a white border around the opaque shape
//   "selected"  the white border with a bright outline around it
// In files a material is the name of one of these, or the path of a JSON file in the assets
// folder: {"look": "outlined", "border": 6, "outline": 4, "borderColor": "#ffffff",
// "outlineColor": "#ffd21f", "blend": "normal"} (sizes in the sprite's own pixels).
// The border pictures are made once per sprite and look.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/data/FieldIO.h"

namespace app {

enum class Look { Plain, Outlined, Selected };

/// How a picture is mixed with what lies below it: "normal" (alpha blending), "additive",
/// "multiply", or "screen" (a composed mode that some renderers, the software one among
/// them, cannot draw).
enum class Blend { Normal, Additive, Multiply, Screen };

struct MaterialLook {
    std::string name = "plain";
    Look look = Look::Plain;
    float border = 6;   ///< border width, sprite pixels
    float outline = 4;  ///< bright outline width beyond the border (selected look)
    Color borderColor = Color::White();
    Color outlineColor = {1.0f, 0.82f, 0.12f, 1.0f};
    Blend blend = Blend::Normal;
    /// The key under which a sprite keeps the border picture of this look.
    std::string Key() const;
};

class Material {
  public:
    Material() = default;
    /// One of the built-in looks ("plain", "outlined", "selected") or a material file; a plain
    /// material with an error line when neither exists.
    static Material Named(const std::string& nameOrPath);
    static Material Plain() { return Named("plain"); }
    static Material Outlined() { return Named("outlined"); }
    static Material Selected() { return Named("selected"); }

    const std::string& Name() const { return look_ ? look_->name : PlainName(); }
    /// Plain when empty.
    const MaterialLook& Look() const;
    bool operator==(const Material& o) const { return Name() == o.Name(); }
    explicit operator bool() const { return static_cast<bool>(look_); }
    /// The SDL blend mode the look draws with.
    SDL_BlendMode BlendMode() const;
    /// True when `renderer` can draw with this material (it accepts the blend mode).
    bool DrawableOn(SDL_Renderer* renderer) const;

  private:
    static const std::string& PlainName();
    std::shared_ptr<const MaterialLook> look_;
};

template <>
struct FieldIO<Material> {
    static void Read(const Json& j, Material& m, LoadContext&) {
        m = j.is_null() ? Material{} : Material::Named(j.get<std::string>());
    }
    static Json Write(const Material& m, WriteContext&) { return m ? Json(m.Name()) : Json(); }
};

}  // namespace app
