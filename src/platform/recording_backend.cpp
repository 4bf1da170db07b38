#include "platform/recording_backend.h"

namespace gfx {

RecordingBackend::RecordingBackend(std::vector<DisplayMode> modes) : modes_(std::move(modes)) {}

bool RecordingBackend::Open(int width, int height, bool fullscreen, int, std::string_view title) {
    open_ = true;
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
    title_ = title;
    return true;
}

void RecordingBackend::Close() {
    open_ = false;
    liveTextures_ = 0;
}

void RecordingBackend::SetProjection(int width, int height) {
    projectionWidth_ = width;
    projectionHeight_ = height;
}

void RecordingBackend::Cls(const DrawState &state) {
    clsColour_ = ARGB(255, state.clsR, state.clsG, state.clsB);
    RecordedCall call;
    call.kind = RecordedCall::Kind::Cls;
    call.state = state;
    calls_.push_back(std::move(call));
}

void RecordingBackend::Flip(int sync) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::Flip;
    call.sync = sync;
    calls_.push_back(std::move(call));
}

void RecordingBackend::Draw(const DrawCall &in, const DrawState &state) {
    RecordedCall call;
    call.kind = static_cast<RecordedCall::Kind>(static_cast<int>(in.kind));
    call.image = in.image;
    call.frame = in.frame;
    call.x = in.x;
    call.y = in.y;
    call.w = in.w;
    call.h = in.h;
    call.u0 = in.u0;
    call.v0 = in.v0;
    call.u1 = in.u1;
    call.v1 = in.v1;
    call.text = in.text;
    call.glyphCount = in.glyphCount;
    call.quad = in.quad;
    call.state = state;
    calls_.push_back(std::move(call));
}

PixmapRef RecordingBackend::ReadPixels(int, int, int w, int h) {
    if (w <= 0 || h <= 0)
        return nullptr;
    return std::make_shared<Pixmap>(w, h, clsColour_);
}

unsigned RecordingBackend::CreateTexture(const Pixmap &, int) {
    ++texturesCreated_;
    ++liveTextures_;
    return nextTexture_++;
}

void RecordingBackend::UpdateTexture(unsigned, const Pixmap &, int) {
    ++textureUpdates_;
}

void RecordingBackend::DestroyTexture(unsigned) {
    --liveTextures_;
}

} // namespace gfx
