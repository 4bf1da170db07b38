/*
 * Stands in for a display by counting and keeping what it is asked to do. Draw hands calls to the
 * batcher, and SendBatches turns what has gathered into counts of draw calls and texture binds.
 * Clearing, flipping, reading pixels and destroying textures send the gathered batches first, so a
 * batch never spans them.
 */
#include "platform/recording_backend.h"

namespace gfx {

RecordingBackend::RecordingBackend(std::vector<DisplayMode> modes) : modes_(std::move(modes)) {}

bool RecordingBackend::Open(int width, int height, bool fullscreen, int, std::string_view title) {
    open_ = true;
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
    title_ = title;
    // Batches gathered for the old size are counted before the batcher learns the new one.
    SendBatches();
    batcher_.SetTarget(width_, height_, projectionWidth_, projectionHeight_);
    return true;
}

void RecordingBackend::SendBatches() {
    for (size_t i = 0; i < batcher_.Batches(); ++i) {
        const Batch &b = batcher_.At(i);
        if (b.vertices.empty())
            continue;
        ++drawCallsSent_;
        // bound_ lasts from one send to the next: textures 3, 3, 5 after a bound_ of 0 make three
        // draw calls but two binds.
        if (b.texture != bound_)
            ++bindsSent_;
        bound_ = b.texture;
        if (keepCalls_)
            sent_.push_back(SentBatch{b.texture, b.blend, b.box});
    }
    batcher_.Clear();
}

void RecordingBackend::Close() {
    open_ = false;
    liveTextures_ = 0;
}

void RecordingBackend::SetProjection(int width, int height) {
    projectionWidth_ = width;
    projectionHeight_ = height;
    batcher_.SetTarget(width_, height_, width, height);
}

void RecordingBackend::Cls(const DrawState &state) {
    SendBatches();
    // Set even when calls are not kept, since ReadPixels fills its picture with it.
    clsColour_ = ARGB(255, state.clsR, state.clsG, state.clsB);
    RecordedCall call;
    call.kind = RecordedCall::Kind::Cls;
    call.state = state;
    if (keepCalls_)
        calls_.push_back(std::move(call));
}

void RecordingBackend::Flip(int sync) {
    SendBatches();
    RecordedCall call;
    call.kind = RecordedCall::Kind::Flip;
    call.sync = sync;
    if (keepCalls_)
        calls_.push_back(std::move(call));
}

void RecordingBackend::Draw(const DrawCall &in, const DrawState &state) {
    if (keepCalls_)
        Keep(in, state);
    if (batcher_.NeedsDrain())
        SendBatches();
    batcher_.SetGathering(DrawBatching());
    // Texture 0 stands for the white texel shapes are drawn with.
    batcher_.Add(in, state, 0);
}

void RecordingBackend::Keep(const DrawCall &in, const DrawState &state) {
    RecordedCall call;
    // Holds only while both enums give their shared kinds the same values; reordering one would
    // mislabel the kept calls.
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
    SendBatches();
    return std::make_shared<Pixmap>(w, h, clsColour_);
}

// Ids count up from 1 and are not reused, so 0 stays free for failure and the white texel. The
// pixmap is not looked at, which lets CreateUnsetTexture pass an empty one.
unsigned RecordingBackend::CreateTexture(const Pixmap &, int) {
    ++texturesCreated_;
    ++liveTextures_;
    return nextTexture_++;
}

unsigned RecordingBackend::CreateUnsetTexture(int width, int height, int flags) {
    return width > 0 && height > 0 ? CreateTexture(Pixmap(0, 0), flags) : 0;
}

void RecordingBackend::UpdateTexture(unsigned, const Pixmap &, int) {
    SendBatches();
    ++textureUpdates_;
}

void RecordingBackend::UpdateTextureRegion(unsigned, int, int, const Pixmap &, bool drawnFrom) {
    // Waiting draws must see the old pixels, but a region none of them samples can change without
    // ending a batch.
    if (drawnFrom)
        SendBatches();
    ++regionUpdates_;
}

void RecordingBackend::DestroyTexture(unsigned) {
    SendBatches();
    --liveTextures_;
}

// The new texture replaces the old, so the live count ends unchanged and the caller must switch to
// the returned id. On 0 the old texture is left alone.
unsigned RecordingBackend::GrowTexture(unsigned texture, int width, int height, int newHeight, int flags) {
    if (!texture || width <= 0 || height <= 0 || newHeight < height)
        return 0;
    const unsigned grown = CreateUnsetTexture(width, newHeight, flags);
    DestroyTexture(texture);
    return grown;
}

} // namespace gfx
