// OpenGL 2.1 (fixed function) behind one SDL window. Every primitive becomes textured
// triangles gathered into batches (draw_batch.h); untextured shapes use a white texel. The
// batches go to GL when pixels must be final: a flip, a clear, a read, a texture change.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/draw_batch.h"
#include "platform/graphics_backend.h"

namespace gfx {

namespace {

DrawCounts gCounts;
bool gAllowTestDrivers = false;
std::string gDisplayProblem;

std::string_view CurrentVideoDriver() {
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

struct WindowDeleter {
    void operator()(SDL_Window *w) const { SDL_DestroyWindow(w); }
};

class GlContext {
public:
    GlContext() = default;
    explicit GlContext(SDL_GLContext context) : context_(context) {}
    GlContext(const GlContext &) = delete;
    GlContext &operator=(const GlContext &) = delete;
    ~GlContext() { Reset(); }
    void Reset(SDL_GLContext context = nullptr) {
        if (context_)
            SDL_GL_DeleteContext(context_);
        context_ = context;
    }
    SDL_GLContext Get() const { return context_; }

private:
    SDL_GLContext context_ = nullptr;
};

// Keeps SDL's video subsystem up for as long as a window or a query needs it.
class VideoSubsystem {
public:
    VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    VideoSubsystem(const VideoSubsystem &) = delete;
    VideoSubsystem &operator=(const VideoSubsystem &) = delete;
    ~VideoSubsystem() {
        if (ok_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

struct ClipRect {
    int x = 0, y = 0, w = -1, h = -1;
    bool operator==(const ClipRect &) const = default;
};

class GlBackend : public Backend {
public:
    GlBackend() = default;
    ~GlBackend() override { Close(); }

    bool Open(int width, int height, bool fullscreen, int hz, std::string_view title) override;
    void Close() override;
    bool IsOpen() const override { return window_ != nullptr; }
    bool KeepsTexturePixels() const override { return window_ != nullptr; }
    void WarmUp() override;
    void SetTitle(std::string_view title) override;
    std::vector<DisplayMode> Modes() override { return QueryDisplayModes(); }
    void SetProjection(int width, int height) override;

    void Cls(const DrawState &state) override;
    void Flip(int sync) override;
    void Draw(const DrawCall &call, const DrawState &state) override;
    PixmapRef ReadPixels(int x, int y, int w, int h) override;

    unsigned CreateTexture(const Pixmap &pixmap, int flags) override;
    unsigned CreateUnsetTexture(int width, int height, int flags) override;
    void UpdateTexture(unsigned texture, const Pixmap &pixmap, int flags) override;
    void DestroyTexture(unsigned texture) override;
    unsigned GrowTexture(unsigned texture, int width, int height, int newHeight, int flags) override;
    void UpdateTextureRegion(unsigned texture, int x, int y, const Pixmap &pixmap, bool drawnFrom) override;

private:
    void InitGlState();
    bool BuffersHaveSize(bool exact);
    void AwaitDrawable(bool exact);
    void ClearToBlack();
    void WarmUpStates();
    void ApplyViewport();
    void Flush();
    void ApplyBlend(int blend);
    void ApplyClip(const ClipRect &clip);
    void Bind(unsigned texture);
    // On: texels drawn as they are, without the vertex colours.
    void SetPlainTexels(bool on);
    // `pixels` null leaves them unset.
    unsigned MakeTexture(int width, int height, int flags, const uint32_t *pixels);
    void SendPixels(unsigned texture, int width, int height, const uint32_t *pixels, int flags);

    std::unique_ptr<VideoSubsystem> video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    GlContext context_;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    int projectionWidth_ = 0, projectionHeight_ = 0;
    GLuint white_ = 0;
    DrawBatcher batcher_;
    unsigned boundTexture_ = 0;
    int blend_ = 0;
    bool plainTexels_ = false;
    ClipRect clip_;
    int swapInterval_ = -1;
    bool warmedUp_ = false;
    // Copies between textures without a trip through our memory, where the driver offers it.
    PFNGLCOPYIMAGESUBDATAPROC copyImage_ = nullptr;
    std::chrono::steady_clock::time_point nextFrame_{};
};

bool GlBackend::Open(int width, int height, bool fullscreen, int hz, std::string_view title) {
    if (!window_) {
        gDisplayProblem.clear();
        auto video = std::make_unique<VideoSubsystem>();
        // SDL falls back to drivers that draw nowhere when the real display cannot be reached; a
        // game running there shows nothing and never ends, so only tests may ask for them.
        // Started again soon after it was shut down (a display closed and opened again), SDL's
        // X11 driver now and then fails to come up although the X server is there, and SDL
        // settles on such a driver: start it again a few times, a little later each time, before
        // taking that for the answer.
        for (int attempt = 1; attempt < 6 && video->Ok() && ShowsNothing(CurrentVideoDriver()) && !gAllowTestDrivers;
             ++attempt) {
            video.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
            video = std::make_unique<VideoSubsystem>();
        }
        if (!video->Ok()) {
            gDisplayProblem = SDL_GetError();
            return false;
        }
        const std::string_view driverName = CurrentVideoDriver();
        if (ShowsNothing(driverName) && !gAllowTestDrivers) {
            gDisplayProblem =
                "only SDL's \"" + std::string(driverName) + "\" video driver is available, which shows nothing";
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        const std::string name(title);
        // Always born windowed: full screen is then the same switch a running game makes.
        std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED,
                                                                           SDL_WINDOWPOS_CENTERED, width, height,
                                                                           SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN));
        if (!window) {
            gDisplayProblem = SDL_GetError();
            return false;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window.get());
        if (!context) {
            gDisplayProblem = SDL_GetError();
            return false;
        }
        video_ = std::move(video);
        window_ = std::move(window);
        context_.Reset(context);
        SDL_GL_MakeCurrent(window_.get(), context);
        copyImage_ = SDL_GL_ExtensionSupported("GL_ARB_copy_image")
                         ? reinterpret_cast<PFNGLCOPYIMAGESUBDATAPROC>(SDL_GL_GetProcAddress("glCopyImageSubData"))
                         : nullptr;
        fullscreen_ = false;
        InitGlState();
    } else {
        SetTitle(title);
    }
    if (fullscreen_ && !fullscreen)
        SDL_SetWindowFullscreen(window_.get(), 0);
    SDL_SetWindowSize(window_.get(), width, height);
    if (fullscreen) {
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, hz, nullptr};
        SDL_DisplayMode mode;
        if (SDL_GetClosestDisplayMode(0, &want, &mode))
            SDL_SetWindowDisplayMode(window_.get(), &mode);
        // Without a window manager nothing moves the window to the screen's corner for us.
        SDL_SetWindowPosition(window_.get(), 0, 0);
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN);
    } else {
        // The launcher window grows into the game window: keep it in the middle of the screen.
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_PumpEvents();
    fullscreen_ = fullscreen;
    width_ = width;
    height_ = height;
    // A full-screen mode may be larger than asked for; a window has to be exactly the size.
    AwaitDrawable(!fullscreen);
    ApplyViewport();
    return true;
}

bool GlBackend::BuffersHaveSize(bool exact) {
    // Reading outside the buffers leaves the answer untouched, so a pixel that takes two
    // different clear colours in turn is really there. The last pixel must be there; for an
    // exact size the ones just past the right and bottom edges must not.
    // The clears cover the whole buffer: a clear cut down to one pixel by the scissor box is
    // drawn as a quad by software GL, whose shaders would be built for it alone.
    struct Pixel {
        int x, y;
        bool there;
    };
    Pixel pixels[] = {{width_ - 1, height_ - 1, true}, {width_, 0, true}, {0, height_, true}};
    const size_t count = exact ? 3 : 1;
    constexpr uint32_t kProbes[] = {0x00C03A15u, 0x00157AC0u};
    glDisable(GL_SCISSOR_TEST);
    for (const uint32_t probe : kProbes) {
        glClearColor(((probe >> 16) & 255) / 255.0f, ((probe >> 8) & 255) / 255.0f, (probe & 255) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        for (size_t i = 0; i < count; ++i) {
            uint32_t read = ~probe;
            glReadPixels(pixels[i].x, pixels[i].y, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &read);
            pixels[i].there = pixels[i].there && (read & 0x00FFFFFFu) == probe;
        }
    }
    glEnable(GL_SCISSOR_TEST);
    return pixels[0].there && (!exact || (!pixels[1].there && !pixels[2].there));
}

void GlBackend::AwaitDrawable(bool exact) {
    // X resizes the window in its own time (a window manager later still), and the GL buffers
    // take the window's size only when a swap lets them look again: a frame drawn before then is
    // cut to the old size. SDL already answers the new size, so we ask the buffers themselves.
    // Meanwhile the player sees black frames, for half a second at most, in case the window
    // manager settles on a size of its own.
    using namespace std::chrono;
    Flush();
    glReadBuffer(GL_BACK);
    const auto deadline = steady_clock::now() + milliseconds(500);
    while (!BuffersHaveSize(exact) && steady_clock::now() < deadline) {
        ClearToBlack();
        SDL_GL_SwapWindow(window_.get());
        SDL_PumpEvents();
        std::this_thread::sleep_for(milliseconds(2));
    }
    // No probe pixel stays behind for a frame that does not clear first.
    ClearToBlack();
    clip_ = ClipRect{};
}

void GlBackend::ClearToBlack() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

void GlBackend::WarmUp() {
    if (!window_ || warmedUp_)
        return;
    WarmUpStates();
    warmedUp_ = true;
}

void GlBackend::WarmUpStates() {
    // Software GL builds a shader for each mix of blend, texture colours and sampling the first
    // time it draws with it, on our thread, in milliseconds: a mix first met in a race (the first
    // sparks, the first drops) cost that frame its time. Every mix a frame can send is drawn once
    // here on a corner of the window, which is then cleared.
    struct Texture {
        int size;
        int flags;
    };
    // Shared textures have sides of powers of two, a picture's own texture any sides.
    constexpr Texture kTextures[] = {{2, 0}, {2, FILTEREDIMAGE}, {3, 0}, {3, FILTEREDIMAGE}};
    constexpr int kBlends[] = {MASKBLEND, SOLIDBLEND, ALPHABLEND, LIGHTBLEND, SHADEBLEND};
    BatchVertex corner[3] = {
        {0, 0, 0, 0, {255, 255, 255, 255}}, {4, 0, 1, 0, {255, 255, 255, 255}}, {0, 4, 0, 1, {255, 255, 255, 255}}};
    ApplyClip(ClipRect{0, 0, width_, height_});
    const GLsizei stride = sizeof(BatchVertex);
    glVertexPointer(2, GL_FLOAT, stride, &corner[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &corner[0].u);
    for (const Texture &t : kTextures) {
        const Pixmap pixels(t.size, t.size, 0x80FFFFFFu);
        const unsigned texture = MakeTexture(t.size, t.size, t.flags, pixels.Pixels());
        glBindTexture(GL_TEXTURE_2D, texture);
        for (const int blend : kBlends) {
            ApplyBlend(blend);
            for (const bool plain : {true, false}) {
                SetPlainTexels(plain);
                if (!plain)
                    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &corner[0].rgba);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
    }
    boundTexture_ = 0;
    // The frames see the state they always start from.
    ApplyBlend(0);
    blend_ = 0;
    ClearToBlack();
    glFinish();
}

void GlBackend::InitGlState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_SCISSOR_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glAlphaFunc(GL_GEQUAL, 0.5f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    plainTexels_ = false;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    blend_ = 0;
    boundTexture_ = 0;
    clip_ = ClipRect{};
    swapInterval_ = -1;
    Pixmap white(1, 1, 0xFFFFFFFFu);
    white_ = CreateTexture(white, 0);
}

void GlBackend::ApplyViewport() {
    Flush();
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Vertices arrive in display pixels (the virtual resolution is applied on the CPU), so
    // a change of virtual resolution never breaks a batch.
    glOrtho(0, width_, height_, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    clip_ = ClipRect{};
    SetProjection(projectionWidth_ > 0 ? projectionWidth_ : width_,
                  projectionHeight_ > 0 ? projectionHeight_ : height_);
}

void GlBackend::Close() {
    if (!window_)
        return;
    batcher_.Clear();
    context_.Reset();
    window_.reset();
    video_.reset();
    white_ = 0;
}

void GlBackend::SetTitle(std::string_view title) {
    if (!window_)
        return;
    const std::string name(title);
    SDL_SetWindowTitle(window_.get(), name.c_str());
}

void GlBackend::SetProjection(int width, int height) {
    projectionWidth_ = width;
    projectionHeight_ = height;
    // Batches hold display pixels already, so only the calls after this take the new scale.
    batcher_.SetTarget(width_, height_, width, height);
}

void GlBackend::Bind(unsigned texture) {
    if (texture == boundTexture_)
        return;
    ++gCounts.binds;
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
}

void GlBackend::SetPlainTexels(bool on) {
    if (on == plainTexels_)
        return;
    if (on) {
        glDisableClientState(GL_COLOR_ARRAY);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    } else {
        glEnableClientState(GL_COLOR_ARRAY);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    plainTexels_ = on;
}

void GlBackend::ApplyBlend(int blend) {
    switch (blend) {
    case MASKBLEND:
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        break;
    case ALPHABLEND:
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case LIGHTBLEND:
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case SHADEBLEND:
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    default: // SOLIDBLEND
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        break;
    }
    blend_ = blend;
}

void GlBackend::ApplyClip(const ClipRect &clip) {
    if (clip == clip_)
        return;
    glScissor(clip.x, height_ - clip.y - clip.h, clip.w, clip.h);
    clip_ = clip;
}

void GlBackend::Flush() {
    if (!window_) {
        batcher_.Clear();
        return;
    }
    for (size_t i = 0; i < batcher_.Batches(); ++i) {
        const Batch &b = batcher_.At(i);
        if (b.vertices.empty())
            continue;
        Bind(b.texture);
        if (b.blend != blend_)
            ApplyBlend(b.blend);
        const PixelRect r = b.anyClip ? batcher_.Window() : b.clip;
        ApplyClip(ClipRect{r.x0, r.y0, std::max(r.x1 - r.x0, 0), std::max(r.y1 - r.y0, 0)});
        const GLsizei stride = sizeof(BatchVertex);
        glVertexPointer(2, GL_FLOAT, stride, &b.vertices[0].x);
        glTexCoordPointer(2, GL_FLOAT, stride, &b.vertices[0].u);
        // A batch all in plain white (the tiles, most sprites) takes the texture's colours as
        // they are: the software rasteriser then neither interpolates a colour over every
        // fragment nor multiplies by it, the same pixels for less work (about a fifth of the
        // base level's cost at 800x600 by instruction count).
        const bool white = std::all_of(b.vertices.begin(), b.vertices.end(), [](const BatchVertex &v) {
            return v.rgba[0] == 255 && v.rgba[1] == 255 && v.rgba[2] == 255 && v.rgba[3] == 255;
        });
        SetPlainTexels(white);
        if (!white)
            glColorPointer(4, GL_UNSIGNED_BYTE, stride, &b.vertices[0].rgba);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size()));
        ++gCounts.draws;
    }
    batcher_.Clear();
}

void GlBackend::Draw(const DrawCall &call, const DrawState &s) {
    if (!window_)
        return;
    if (batcher_.NeedsDrain())
        Flush();
    batcher_.SetGathering(DrawBatching());
    batcher_.Add(call, s, white_);
}

void GlBackend::Cls(const DrawState &s) {
    if (!window_)
        return;
    Flush();
    ApplyClip(ClipRect{s.vpX, s.vpY, std::max(s.vpW, 0), std::max(s.vpH, 0)});
    glClearColor(s.clsR / 255.0f, s.clsG / 255.0f, s.clsB / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ++gCounts.clears;
}

void GlBackend::Flip(int sync) {
    if (!window_)
        return;
    Flush();
    const int interval = sync == 1 ? 1 : 0;
    if (interval != swapInterval_) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval_ = interval;
    }
    SDL_GL_SwapWindow(window_.get());
    if (sync >= 0)
        return;
    // At most 60 frames a second without tying the game to the display's refresh.
    using namespace std::chrono;
    const auto now = steady_clock::now();
    const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / 60.0));
    if (nextFrame_ > now) {
        std::this_thread::sleep_until(nextFrame_);
        nextFrame_ += frame;
    } else {
        nextFrame_ = now + frame;
    }
}

PixmapRef GlBackend::ReadPixels(int x, int y, int w, int h) {
    if (!window_ || w <= 0 || h <= 0)
        return nullptr;
    Flush();
    auto pixmap = std::make_shared<Pixmap>(w, h, 0xFF000000u);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x1 <= x0 || y1 <= y0)
        return pixmap;
    const int cw = x1 - x0, ch = y1 - y0;
    std::vector<uint32_t> rows(static_cast<size_t>(cw) * ch);
    glReadBuffer(GL_BACK);
    glReadPixels(x0, height_ - y1, cw, ch, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    // GL's rows run bottom up; the back buffer's alpha means nothing to a picture.
    for (int row = 0; row < ch; ++row) {
        const uint32_t *src = rows.data() + static_cast<size_t>(ch - 1 - row) * cw;
        uint32_t *dst = pixmap->Pixels() + static_cast<size_t>(y0 - y + row) * w + (x0 - x);
        for (int i = 0; i < cw; ++i)
            dst[i] = src[i] | 0xFF000000u;
    }
    return pixmap;
}

unsigned GlBackend::CreateTexture(const Pixmap &pixmap, int flags) {
    return MakeTexture(pixmap.Width(), pixmap.Height(), flags, pixmap.Pixels());
}

unsigned GlBackend::CreateUnsetTexture(int width, int height, int flags) {
    return MakeTexture(width, height, flags, nullptr);
}

unsigned GlBackend::MakeTexture(int width, int height, int flags, const uint32_t *pixels) {
    if (!window_ || width <= 0 || height <= 0)
        return 0;
    // No gathered call can use a texture that did not exist: they need not be drawn first.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
    SendPixels(texture, width, height, pixels, flags);
    return texture;
}

void GlBackend::UpdateTexture(unsigned texture, const Pixmap &pixmap, int flags) {
    if (!window_ || !texture || pixmap.Width() <= 0 || pixmap.Height() <= 0)
        return;
    Flush();
    SendPixels(texture, pixmap.Width(), pixmap.Height(), pixmap.Pixels(), flags);
}

void GlBackend::SendPixels(unsigned texture, int width, int height, const uint32_t *pixels, int flags) {
    Bind(texture);
    const bool filtered = flags & FILTEREDIMAGE;
    const bool mipmapped = flags & MIPMAPPEDIMAGE;
    GLint minFilter = filtered ? GL_LINEAR : GL_NEAREST;
    if (mipmapped)
        minFilter = filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmapped ? GL_TRUE : GL_FALSE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    ++gCounts.uploads;
    gCounts.uploadTexels += static_cast<long long>(width) * height;
}

void GlBackend::UpdateTextureRegion(unsigned texture, int x, int y, const Pixmap &pixmap, bool drawnFrom) {
    if (!window_ || !texture || pixmap.Width() <= 0 || pixmap.Height() <= 0)
        return;
    if (drawnFrom)
        Flush();
    Bind(texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixmap.Width(), pixmap.Height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    pixmap.Pixels());
    ++gCounts.uploads;
    gCounts.uploadTexels += static_cast<long long>(pixmap.Width()) * pixmap.Height();
}

unsigned GlBackend::GrowTexture(unsigned texture, int width, int height, int newHeight, int flags) {
    if (!window_ || !texture || width <= 0 || height <= 0 || newHeight < height)
        return 0;
    Flush();
    const unsigned grown = MakeTexture(width, newHeight, flags, nullptr);
    if (!grown)
        return 0;
    if (copyImage_) {
        copyImage_(texture, GL_TEXTURE_2D, 0, 0, 0, 0, grown, GL_TEXTURE_2D, 0, 0, 0, 0, width, height, 1);
    } else {
        std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
        Bind(texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        Bind(grown);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    }
    DestroyTexture(texture);
    return grown;
}

void GlBackend::DestroyTexture(unsigned texture) {
    if (!window_ || !texture)
        return;
    Flush();
    if (boundTexture_ == texture)
        Bind(0);
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

} // namespace

std::unique_ptr<Backend> MakeGlBackend() {
    return std::make_unique<GlBackend>();
}

std::vector<DisplayMode> QueryDisplayModes() {
    VideoSubsystem video;
    std::vector<DisplayMode> modes;
    if (!video.Ok())
        return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0)
            continue;
        auto same = std::find_if(modes.begin(), modes.end(),
                                 [&](const DisplayMode &d) { return d.width == m.w && d.height == m.h; });
        if (same != modes.end()) {
            same->hz = std::max(same->hz, m.refresh_rate);
            continue;
        }
        modes.push_back({m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate});
    }
    std::sort(modes.begin(), modes.end(), [](const DisplayMode &a, const DisplayMode &b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return modes;
}

DrawCounts GetDrawCounts() {
    return gCounts;
}

void AllowTestVideoDrivers(bool allow) {
    gAllowTestDrivers = allow;
}

std::string DisplayProblem() {
    return gDisplayProblem;
}

} // namespace gfx
