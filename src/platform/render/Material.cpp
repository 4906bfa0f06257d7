/*
 * Turns a material name into a shared, constant look and tells how it is drawn. Named() asks its
 * process-wide cache, then the built-in looks, then a JSON file, and falls back to plain when
 * reading fails. Whatever it ends with stays cached, so later changes to a file are not picked up.
 * Copies of a Material share one look, and a Material without a look acts as plain.
 */
#include "platform/render/Material.h"

#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"

namespace app {
namespace {

// Null for any other name, which Named() takes as the sign to try a file.
std::shared_ptr<const MaterialLook> BuiltIn(const std::string& name) {
    MaterialLook m;
    m.name = name;
    if (name == "plain") return std::make_shared<MaterialLook>(m);
    if (name == "outlined") {
        m.look = Look::Outlined;
        return std::make_shared<MaterialLook>(m);
    }
    if (name == "selected") {
        m.look = Look::Selected;
        return std::make_shared<MaterialLook>(m);
    }
    return nullptr;
}

// Throws on an unknown look or blend. Absent fields keep the MaterialLook defaults: a selected
// look that gives only border 8 still has outline 4. The path becomes the name, which is what
// materials are compared by.
std::shared_ptr<const MaterialLook> FromFile(const std::string& path) {
    const Json j = ReadJsonFile(Paths::Asset(path));
    MaterialLook m;
    m.name = path;
    const std::string look = j.value("look", std::string("plain"));
    if (look == "outlined") {
        m.look = Look::Outlined;
    } else if (look == "selected") {
        m.look = Look::Selected;
    } else if (look != "plain") {
        throw ContentError(path + ": unknown look \"" + look + "\"");
    }
    const std::string blend = j.value("blend", std::string("normal"));
    static const std::map<std::string, Blend> blends{{"normal", Blend::Normal},
                                                     {"additive", Blend::Additive},
                                                     {"multiply", Blend::Multiply},
                                                     {"screen", Blend::Screen}};
    // Checked first so that the error names the file and the bad value; at() alone would throw
    // without either.
    if (!blends.contains(blend)) throw ContentError(path + ": unknown blend \"" + blend + "\"");
    m.blend = blends.at(blend);
    m.border = j.value("border", m.border);
    m.outline = j.value("outline", m.outline);
    if (j.contains("borderColor")) m.borderColor = FieldIO<Color>::ParseHexColor(j["borderColor"]);
    if (j.contains("outlineColor"))
        m.outlineColor = FieldIO<Color>::ParseHexColor(j["outlineColor"]);
    return std::make_shared<MaterialLook>(m);
}

}  // namespace

// Covers just what MakeBorderImage() reads. Blend and name are left out, so materials that differ
// only in those share a key and can share a picture.
std::string MaterialLook::Key() const {
    if (look == Look::Plain) return {};
    // Asked for every view drawn: the last look's key is kept rather than formatted again.
    thread_local MaterialLook last;
    // One per thread, so the remembered key needs no lock.
    thread_local std::string lastKey;
    if (!lastKey.empty() && last.look == look && last.border == border && last.outline == outline &&
        last.borderColor == borderColor && last.outlineColor == outlineColor)
        return lastKey;
    char buf[160];
    // A selected look of the default sizes gives a key that starts with 2/6/4/.
    std::snprintf(buf, sizeof buf, "%d/%g/%g/%g,%g,%g,%g/%g,%g,%g,%g", static_cast<int>(look),
                  border, outline, borderColor.r, borderColor.g, borderColor.b, borderColor.a,
                  outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
    last = *this;
    lastKey = buf;
    return lastKey;
}

const std::string& Material::PlainName() {
    static const std::string name = "plain";
    return name;
}

const MaterialLook& Material::Look() const {
    static const MaterialLook plain;
    return look_ ? *look_ : plain;
}

Material Material::Named(const std::string& nameOrPath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const MaterialLook>> cache;
    // Held while the file is read too, so two threads asking for one new name load it once.
    std::lock_guard lock(mutex);
    auto& slot = cache[nameOrPath];
    if (!slot) slot = BuiltIn(nameOrPath);
    if (!slot) {
        try {
            slot = FromFile(nameOrPath);
        } catch (const std::exception& e) {
            Log::Error("Material " + nameOrPath + " cannot be read: " + e.what());
            // Cached under the requested name, so the error is logged once; the material's own
            // name is then "plain" and it compares equal to plain.
            slot = BuiltIn("plain");
        }
    }
    Material m;
    m.look_ = slot;
    return m;
}

SDL_BlendMode Material::BlendMode() const {
    switch (Look().blend) {
        case Blend::Normal:
            return SDL_BLENDMODE_BLEND;
        case Blend::Additive:
            return SDL_BLENDMODE_ADD;
        case Blend::Multiply:
            return SDL_BLENDMODE_MUL;
        case Blend::Screen:
            // Colour becomes source + destination x (1 - source): 0.5 over 0.5 gives 0.75.
            return SDL_ComposeCustomBlendMode(
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    return SDL_BLENDMODE_BLEND;
}

bool Material::DrawableOn(SDL_Renderer* renderer) const {
    if (!renderer) return false;
    // SDL reports an unsupported blend mode when it is set on a texture, so a one-pixel texture is
    // enough to ask.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, BlendMode()) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

}  // namespace app
