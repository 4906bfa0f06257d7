#pragma once
// Clips in scene and template files: the path of the sound file from the assets folder
// ("audio/click.ogg"), or null for none.
#include "platform/audio/AudioClip.h"
#include "platform/data/FieldIO.h"

namespace bix {

template <>
struct FieldIO<ClipRef> {
    static void Read(const Json& j, ClipRef& out, LoadContext&) {
        out = j.is_null() ? nullptr : AudioClip::Load(j.get<std::string>());
    }
    static Json Write(const ClipRef& c, WriteContext&) {
        if (!c || c->Path().empty()) return nullptr;
        return c->Path();
    }
};

}  // namespace bix
