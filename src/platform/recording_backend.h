#pragma once
// A backend without a display: it keeps every call with the state it was made under, so
// tests can check what would have been drawn and where, and gathers the calls into batches
// as the GL display does, so they can count the draw calls a frame would cost.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_batch.h"
#include "platform/graphics_backend.h"

namespace gfx {

struct RecordedCall {
    enum class Kind { Image, Rect, Line, Oval, Plot, Text, Cls, Flip };
    Kind kind = Kind::Rect;
    const Image *image = nullptr;
    int frame = 0;
    float x = 0, y = 0, w = 0, h = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    std::string text;
    size_t glyphCount = 0;
    Quad quad{};
    DrawState state;
    int sync = 0; // Flip only
};

class RecordingBackend : public Backend {
public:
    explicit RecordingBackend(std::vector<DisplayMode> modes = {{800, 600, 32, 60}, {1024, 768, 32, 60}});

    bool Open(int width, int height, bool fullscreen, int hz, std::string_view title) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void SetTitle(std::string_view title) override { title_ = title; }
    std::vector<DisplayMode> Modes() override { return modes_; }
    void SetProjection(int width, int height) override;

    void Cls(const DrawState &state) override;
    void Flip(int sync) override;
    void Draw(const DrawCall &call, const DrawState &state) override;
    // A picture of the clear colour: nothing is really drawn.
    PixmapRef ReadPixels(int x, int y, int w, int h) override;

    unsigned CreateTexture(const Pixmap &pixmap, int flags) override;
    unsigned CreateUnsetTexture(int width, int height, int flags) override;
    void UpdateTexture(unsigned texture, const Pixmap &pixmap, int flags) override;
    void DestroyTexture(unsigned texture) override;
    unsigned GrowTexture(unsigned texture, int width, int height, int newHeight, int flags) override;
    void UpdateTextureRegion(unsigned texture, int x, int y, const Pixmap &pixmap, bool drawnFrom) override;

    const std::vector<RecordedCall> &Calls() const { return calls_; }
    // Off: calls are only gathered into batches and counted, not kept, for runs of many frames
    // where only what they cost matters.
    void KeepCalls(bool on) { keepCalls_ = on; }
    void ClearCalls() {
        calls_.clear();
        sent_.clear();
    }
    const std::string &Title() const { return title_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Fullscreen() const { return fullscreen_; }
    int ProjectionWidth() const { return projectionWidth_; }
    int ProjectionHeight() const { return projectionHeight_; }
    int TexturesCreated() const { return texturesCreated_; }
    int TextureUpdates() const { return textureUpdates_; }
    int LiveTextures() const { return liveTextures_; }
    int RegionUpdates() const { return regionUpdates_; }
    // Draw calls the GL display would have sent so far (batches end where its do), and the
    // texture binds among them (a batch on the texture of the one before needs none).
    long DrawCallsSent() const { return drawCallsSent_; }
    long BindsSent() const { return bindsSent_; }
    // The texture and blend mode of each draw call sent since the calls were last cleared.
    struct SentBatch {
        unsigned texture = 0;
        int blend = 0;
        PixelRect box; // every pixel the batch may touch
    };
    const std::vector<SentBatch> &Sent() const { return sent_; }

private:
    std::vector<DisplayMode> modes_;
    std::vector<RecordedCall> calls_;
    std::string title_;
    bool open_ = false, fullscreen_ = false;
    bool keepCalls_ = true;
    int width_ = 0, height_ = 0;
    int projectionWidth_ = 0, projectionHeight_ = 0;
    uint32_t clsColour_ = 0xFF000000u;
    unsigned nextTexture_ = 1;
    int texturesCreated_ = 0, textureUpdates_ = 0, liveTextures_ = 0, regionUpdates_ = 0;
    DrawBatcher batcher_;
    long drawCallsSent_ = 0;
    long bindsSent_ = 0;
    unsigned bound_ = 0;
    std::vector<SentBatch> sent_;
    void SendBatches();
    void Keep(const DrawCall &call, const DrawState &state);
};

} // namespace gfx
