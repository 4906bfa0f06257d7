#include "keepsakes/WebPAnimation.h"

#include <webp/encode.h>
#include <webp/mux.h>

namespace app {

WebPAnimation::WebPAnimation(int width, int height, int framesPerSecond)
    : width_(width), height_(height), fps_(framesPerSecond) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        error_ = "the WebP encoder does not match its headers";
        return;
    }
    options.anim_params.loop_count = 0;
    options.anim_params.bgcolor = 0xffffffff;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_) error_ = "the WebP encoder cannot start";
}

WebPAnimation::~WebPAnimation() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool WebPAnimation::Add(const SDL_Surface* frame) {
    if (!encoder_) return false;
    if (!frame || frame->w != width_ || frame->h != height_ ||
        frame->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error_ = "a frame of another size or format";
        return false;
    }
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
        error_ = "the WebP encoder does not match its headers";
        return false;
    }
    // Pictures of flat colours: a middling quality and a quick method keep the file small
    // and the export short.
    config.quality = 70;
    config.method = 2;
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    // ARGB8888 words in memory are B, G, R, A on the little-endian machines the game runs on;
    // the picture is opaque, whatever alpha the off-screen target left.
    bool ok = WebPPictureImportBGRX(&picture, static_cast<const uint8_t*>(frame->pixels),
                                    frame->pitch) != 0;
    ok = ok && WebPAnimEncoderAdd(encoder_, &picture, TimestampMs(frames_), &config) != 0;
    WebPPictureFree(&picture);
    if (!ok) {
        error_ = std::string("a frame cannot be encoded: ") + WebPAnimEncoderGetError(encoder_);
        return false;
    }
    ++frames_;
    return true;
}

std::optional<std::string> WebPAnimation::Finish() {
    if (!encoder_) return std::nullopt;
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAdd(encoder_, nullptr, TimestampMs(frames_), nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data)) {
        error_ = std::string("the animation cannot be put together: ") +
                 WebPAnimEncoderGetError(encoder_);
        WebPDataClear(&data);
        return std::nullopt;
    }
    std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    return bytes;
}

}  // namespace app
