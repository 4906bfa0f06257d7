#pragma once
// A placed sticker's own transform: how many times its catalogue size it is shown, how far it
// is turned and whether it is mirrored. The save keeps it with each placement.
#include "catalogue/PaintItemPositionData.h"

namespace app {

struct StickerTransform {
    static constexpr float kMinScale = 0.4f, kMaxScale = 3.0f;
    float scale = 1;     ///< kMinScale..kMaxScale
    float rotation = 0;  ///< degrees, counter-clockwise, -180..180
    bool flipX = false;

    bool operator==(const StickerTransform&) const = default;
    /// The scale kept within its bounds and the turn brought into -180..180.
    StickerTransform Normalised() const;
    static StickerTransform Of(const PaintItemPositionData& record) {
        return StickerTransform{record.scale, record.rotation, record.flipX}.Normalised();
    }
    void WriteTo(PaintItemPositionData& record) const {
        record.scale = scale;
        record.rotation = rotation;
        record.flipX = flipX;
    }
};

}  // namespace app
