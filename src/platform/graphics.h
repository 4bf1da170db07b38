#pragma once
// The 2D drawing layer: one display (the launcher window becomes the game window on the same
// GL context), a draw state with getters, images, primitives and TrueType text. Drawing goes
// to a backend: OpenGL for the game, a recording backend for tests without a display.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_handle.h"
#include "platform/pixmap.h"
#include "platform/texture_atlas.h"

namespace gfx {

enum BlendMode { MASKBLEND = 1, SOLIDBLEND = 2, ALPHABLEND = 3, LIGHTBLEND = 4, SHADEBLEND = 5 };
// ATLASIMAGE: a small picture drawn among others (skin pieces, glyphs) shares a texture with
// them, so they go to the display together; a picture too large for that keeps its own.
enum ImageFlag { MASKEDIMAGE = 1, FILTEREDIMAGE = 2, MIPMAPPEDIMAGE = 4, DYNAMICIMAGE = 8, ATLASIMAGE = 16 };
inline constexpr int kDefaultImageFlags = -1; // use AutoImageFlags()

class Backend;

// The smallest box of a frame's pixels (x0 <= x < x1, y0 <= y < y1) outside which every pixel
// is fully transparent; empty when all of them are.
struct ShownBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The ShownBox of a width x height grid whose pixel (x, y) shows when `shows(x, y)` is true,
// asked of every pixel row by row; all zero when none shows.
template <class Shows> ShownBox BoxWhere(int width, int height, Shows shows) {
    ShownBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (shows(x, y)) {
                box.x0 = x < box.x0 ? x : box.x0;
                box.x1 = x + 1 > box.x1 ? x + 1 : box.x1;
                box.y0 = y < box.y0 ? y : box.y0;
                box.y1 = y + 1;
            }
        }
    }
    return box.Empty() ? ShownBox{} : box;
}

// Where the backend holds a frame's pixels: a texture of its own, or a place on a shared one.
struct TextureView {
    unsigned texture = 0;
    int x = 0, y = 0;          // the frame's top-left pixel in the texture
    int width = 0, height = 0; // the texture's size
    bool opaque = false;       // every pixel fully opaque
    bool shownKnown = false;   // `shown` holds (the pixels have been seen since they last changed)
    ShownBox shown;
};

// Where a picture loaded from a file came from, so its pixels can be decoded again.
struct ImageSource {
    std::string url;
    // Cells cut from the file (whole file: one cell of its own size at 0).
    int cellWidth = 0, cellHeight = 0, first = 0;
    bool wholeFile = true;
    int maskR = 0, maskG = 0, maskB = 0;
};

// A picture of one or more equal frames. A picture made in memory keeps its pixels on the CPU
// side, so it can be locked, changed and re-uploaded, and survives a change of backend. A
// picture loaded from a file lets go of them once a backend that keeps its textures has them
// (they would be a second full-colour copy); asking for its pixels, or a new backend, decodes
// the file again, and a picture whose pixels were asked for keeps them from then on.
class Image {
public:
    Image(int width, int height, int frames, int flags);
    // One frame that takes over the pixels of `frame` rather than copying them.
    Image(PixmapRef frame, int flags);
    // One frame of the file `source` names, of the given size, decoded when first drawn or read.
    Image(int width, int height, ImageSource source, int flags);
    ~Image();
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Frames() const { return static_cast<int>(pixmaps_.size()); }
    int Flags() const { return flags_; }
    float HandleX() const { return handleX_; }
    float HandleY() const { return handleY_; }
    void SetHandle(float x, float y) {
        handleX_ = x;
        handleY_ = y;
    }

    // The pixels of a frame; from then on the picture keeps its CPU copy.
    Pixmap &FramePixmap(int frame);
    const Pixmap &FramePixmap(int frame) const;
    // Where the backend holds a frame (uploaded on first use or after a change). `drawn`: a
    // call that draws it follows (false: the frame is only put on the backend ahead of use).
    TextureView View(int frame, bool drawn = true);
    // Whether every pixel of the frame is fully opaque; false while that is not known, which is
    // when the pixels have not been seen since they were loaded lazily or last changed.
    bool Opaque(int frame) const;
    void MarkDirty(int frame);
    // From the next upload on, the frames go on the shared textures as if the picture had been
    // loaded with ATLASIMAGE; a frame already on a texture of its own leaves it.
    void Share();
    // Remembers the file the pixels came from, which allows letting go of them after upload.
    void SetSource(ImageSource source);
    // Whether the frame has its place on the current backend already.
    bool Placed(int frame) const;
    // Whether the CPU copy is currently held (false once let go after upload).
    bool HoldsPixels() const;

private:
    friend class Backend;
    // Fills the frames of a picture it has just made, which is not a read of its pixels.
    friend ImageRef LoadAnimImage(const PixmapRef &, int, int, int, int, int);
    int width_, height_, flags_;
    float handleX_ = 0, handleY_ = 0;
    struct FrameTexture {
        unsigned texture = 0; // its own texture, or the shared one it has a place on
        AtlasSlot slot;       // the place on a shared texture (no texture: none)
        bool dirty = true;
        bool madeBatching = true; // batching was on when the texture was made
        // The shared place holds this frame's own pixels, so only this frame's draws sample it.
        bool placeFilled = false;
        long viewedAt = -1; // the flip count when last drawn
    };
    bool RestorePixels() const;
    void ReleasePixelsIfUploaded();
    void DropTexture(FrameTexture &frame);

    mutable std::vector<PixmapRef> pixmaps_;
    std::unique_ptr<ImageSource> source_; // null: made in memory, pixels always kept
    mutable bool pinned_ = false;         // someone read or wrote the pixels
    std::vector<FrameTexture> textures_;
    // What a frame's pixels cover, seen when they were loaded or last uploaded.
    struct FrameLook {
        signed char opaque = -1; // 1 every pixel opaque, 0 not, -1 not known since they changed
        ShownBox shown;
    };
    void Look(int frame, const Pixmap &pixels) const;
    mutable std::vector<FrameLook> looks_;
    unsigned generation_ = 0; // backend generation the textures belong to
};

struct DrawState {
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;
    int blend = MASKBLEND;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;
    float originX = 0.0f, originY = 0.0f;
    float handleX = 0.0f, handleY = 0.0f;
    int vpX = 0, vpY = 0, vpW = 0, vpH = 0;
    int clsR = 0, clsG = 0, clsB = 0;
    int maskR = 0, maskG = 0, maskB = 0;
    float lineWidth = 1.0f;
    FontRef font;
};

struct DisplayMode {
    int width = 0, height = 0, depth = 32, hz = 60;
};

// ---- Display -------------------------------------------------------------------------
// The first call opens the window and the context; later calls resize, retitle and switch
// full screen on the same window, so everything loaded stays valid. hz 0 = desktop rate.
bool OpenDisplay(int width, int height, bool fullscreen = false, int hz = 0);
// A display opens ready to draw every state a frame may use without stopping to build it. A
// window shown first and briefly (the launcher) can leave that to a later OpenDisplay: on.
void WarmUpLater(bool later);
void CloseDisplay();
// Why the last OpenDisplay could not open the real display (SDL's words), "" when it did.
std::string DisplayProblem();
// SDL's offscreen and dummy video drivers show nothing; the display refuses them unless a test
// asks for them here.
void AllowTestVideoDrivers(bool allow);
bool DisplayOpen();
int DisplayWidth();
int DisplayHeight();
void SetWindowTitle(std::string_view title);
std::vector<DisplayMode> DisplayModes();
// Logical drawing size mapped onto the whole display (0,0 = off: one unit per pixel).
void SetVirtualResolution(int width, int height);
int VirtualWidth();
int VirtualHeight();

void Cls();
// sync 1: wait for the display; 0: at once; -1: the window's default pacing (at most 60/s).
void Flip(int sync = -1);
// Frames flipped so far: what was drawn since the last flip is still to be shown.
long Flips();
// On, every flip shows at once, whatever pacing its caller asked for: a benchmark measuring the
// game's own loops sets a frame's cost against the least a frame can cost, swap to swap.
void SetUnpacedFlips(bool on);

// What the GL display has sent so far (for benchmarks): batched draw calls, texture binds,
// clears, and texture uploads with their texels. Software GL lays out a texture anew on every
// upload, and waits for the draws still reading it first, so an upload per frame costs far more
// than its call.
struct DrawCounts {
    long draws = 0;
    long binds = 0;
    long clears = 0;
    long uploads = 0;
    long long uploadTexels = 0;
};
DrawCounts GetDrawCounts();

// On (the default), small pictures share textures and draw calls are gathered across changes
// of texture, blend and clip wherever the pixels come out the same. Off, every picture has its
// own texture and calls reach the display in order: the plain way, to compare against.
void SetDrawBatching(bool on);
bool DrawBatching();

// Tests and headless runs install a backend; OpenDisplay installs the GL one when none is set.
void SetBackend(std::unique_ptr<Backend> backend);
Backend *CurrentBackend();

// ---- Draw state ----------------------------------------------------------------------
const DrawState &State();
void SetState(const DrawState &state);
void SetColour(int r, int g, int b);
void GetColour(int &r, int &g, int &b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int blend);
int GetBlend();
void SetScale(float sx, float sy);
void GetScale(float &sx, float &sy);
void SetRotation(float degrees);
float GetRotation();
void SetTransform(float degrees, float sx, float sy);
void SetOrigin(float x, float y);
void GetOrigin(float &x, float &y);
void SetHandle(float x, float y);
void GetHandle(float &x, float &y);
void SetViewport(int x, int y, int w, int h);
void GetViewport(int &x, int &y, int &w, int &h);
void SetClsColour(int r, int g, int b);
void GetClsColour(int &r, int &g, int &b);
void SetMaskColour(int r, int g, int b);
void GetMaskColour(int &r, int &g, int &b);
void SetLineWidth(float width);
float GetLineWidth();
void SetImageFont(FontRef font); // null: the built-in default face
FontRef GetImageFont();

// ---- Images --------------------------------------------------------------------------
void AutoImageFlags(int flags);
int AutoImageFlags();
// Flags as given (AutoImageFlags() for the defaults), on a texture shared with the other small
// pictures drawn among them (skin pieces, glyphs), so a screen goes out in few draw calls.
int AtlasImageFlags(int flags = kDefaultImageFlags);
void AutoMidHandle(bool on);
bool AutoMidHandle();

// PNG/JPEG/BMP by content from a path or "incbin::" name; null when it does not load.
ImageRef LoadImage(std::string_view url, int flags = kDefaultImageFlags);
ImageRef LoadImage(const PixmapRef &pixmap, int flags = kDefaultImageFlags);
// Cells cut left to right, then top to bottom, starting at cell `first`.
ImageRef LoadAnimImage(std::string_view url, int cellWidth, int cellHeight, int first, int count,
                       int flags = kDefaultImageFlags);
ImageRef LoadAnimImage(const PixmapRef &pixmap, int cellWidth, int cellHeight, int first, int count,
                       int flags = kDefaultImageFlags);
ImageRef CreateImage(int width, int height, int frames = 1, int flags = kDefaultImageFlags);
// Pixel access; UnlockImage sends the changes to the backend.
Pixmap &LockImage(const ImageRef &image, int frame = 0);
void UnlockImage(const ImageRef &image, int frame = 0);
// Copies the back buffer at (x, y) into a frame of the image.
void GrabImage(const ImageRef &image, int x, int y, int frame = 0);
PixmapRef GrabPixmap(int x, int y, int w, int h);
// Puts a picture on the shared textures (see Image::Share): pictures drawn together that were
// loaded apart, such as a race's tiles, cars and gauges, then go to the display together.
void ShareImageTextures(const ImageRef &image);
// Shares the pictures of one layer (a race's objects, its tiles) and puts them on the backend at
// once, together on one shared texture where one has room for all, so the layer goes out in one
// draw call. Pictures already on the backend stay where they are; nulls are passed over.
void ShareImageTexturesTogether(const std::vector<const ImageRef *> &images);
// Whether a frame covers whatever is below it (every pixel fully opaque); false for none or
// while not known (a picture loaded on demand and not drawn yet).
bool ImageOpaque(const ImageRef &image, int frame = 0);
void SetImageHandle(const ImageRef &image, float x, float y);
void MidHandleImage(const ImageRef &image);

// ---- Drawing -------------------------------------------------------------------------
// Every call draws under the current state; null images draw nothing.
void DrawImage(const ImageRef &image, float x, float y, int frame = 0);
void DrawImageRect(const ImageRef &image, float x, float y, float w, float h, int frame = 0);
// The source rectangle (sx, sy, sw, sh) of the frame stretched to w by h; (hx, hy) is the
// handle within the destination.
void DrawSubImageRect(const ImageRef &image, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                      float hx = 0, float hy = 0, int frame = 0);
// Repeats the frame over the whole viewport, aligned to (x, y).
void TileImage(const ImageRef &image, float x = 0, float y = 0, int frame = 0);
void DrawPixmap(const PixmapRef &pixmap, float x, float y);
void DrawRect(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);
void DrawOval(float x, float y, float w, float h);
void Plot(float x, float y);

// ---- Text ----------------------------------------------------------------------------
// TrueType through FreeType at a pixel size; null when the font cannot be read.
FontRef LoadImageFont(std::string_view url, int pixelSize);
void DrawText(std::string_view utf8, float x, float y);
float TextWidth(std::string_view utf8);
float TextHeight(std::string_view utf8);

} // namespace gfx
