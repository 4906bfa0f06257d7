#pragma once
// Clips in scene and template files: the path of the sound file from the assets folder
// ("audio/click.ogg"), or null (or an empty text) for none.
#include "platform/audio/AudioClip.h"
#include "platform/data/FieldIO.h"

namespace app {

template <>
struct FieldIO<ClipRef> {
    static void Read(const Json& j, ClipRef& out, LoadContext&) {
        const std::string path = j.is_null() ? std::string() : j.get<std::string>();
        out = path.empty() ? nullptr : AudioClip::Load(path);
    }
    static Json Write(const ClipRef& c, WriteContext&) {
        if (!c || c->Path().empty()) return nullptr;
        return c->Path();
    }
};

}  // namespace app
