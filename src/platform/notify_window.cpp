/*
 * Draws a small message window by itself: FreeType renders the text, and SDL shows the finished
 * picture and waits until it is dismissed. The text goes from UTF-8 to code points and is wrapped
 * first, because the number of lines sets the height of the pixel buffer. Paint does all this in
 * memory, so PaintNotifyWindow can hand out the picture without opening a window, while
 * ShowOwnNotifyWindow displays the same picture and tests clicks against the button rectangle laid
 * out with it. Without a usable font there is no picture, and the show call returns false.
 */
#include "platform/notify_window.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace sys {

namespace {

constexpr int kWidth = 480;
constexpr int kMargin = 20;
constexpr int kTextSize = 15;
constexpr int kLineHeight = 21;
constexpr int kButtonW = 96;
constexpr int kButtonH = 30;
constexpr char kFace[] = "Inc/ARLRDBD.TTF";
constexpr char kSystemFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The dark launcher palette, so the window looks like part of the game.
constexpr uint32_t kGround = 0xFF1E2630u;
constexpr uint32_t kInk = 0xFFECEFF2u;
constexpr uint32_t kButton = 0xFF2C3744u;
constexpr uint32_t kButtonEdge = 0xFF5A6675u;
constexpr uint32_t kErrorAccent = 0xFFE0342Bu;
constexpr uint32_t kInfoAccent = 0xFF3DA5E0u;

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct WindowDeleter {
    void operator()(SDL_Window *window) const { SDL_DestroyWindow(window); }
};

// Decodes UTF-8; a malformed byte reads as '?'.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        // A byte that cannot lead, or a sequence cut off by the end of the text, costs one byte at
        // a time: a three-byte sequence missing its last byte gives two question marks.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        out.push_back(ok ? code : U'?');
        // After a bad continuation byte only the lead is skipped, so the next character survives:
        // C3 41 gives '?' and then 'A'.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

class Painter {
public:
    Painter(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h), kGround) {}

    void Fill(int x, int y, int w, int h, uint32_t colour) {
        // Clipped to the buffer; the right and bottom edges are exclusive.
        for (int py = std::max(0, y); py < std::min(h_, y + h); ++py)
            for (int px = std::max(0, x); px < std::min(w_, x + w); ++px)
                pixels_[static_cast<size_t>(py * w_ + px)] = colour;
    }

    // Blends a glyph's coverage in the colour.
    void Coverage(const FT_Bitmap &bitmap, int x, int y, uint32_t colour) {
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int px = x + static_cast<int>(col), py = y + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= w_ || py >= h_)
                    continue;
                // Rows lie pitch bytes apart, which can be more than the width. Each byte is a
                // coverage from 0 to 255, the format FT_LOAD_RENDER gives by default.
                const unsigned a = bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(col)];
                uint32_t &dst = pixels_[static_cast<size_t>(py * w_ + px)];
                uint32_t out = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    const unsigned d = (dst >> shift) & 255, c = (colour >> shift) & 255;
                    // Weighted mean per channel: ink red 236 at coverage 128 over ground red 30
                    // gives (236 * 128 + 30 * 127) / 255 = 133. Alpha is not blended; the result
                    // stays opaque.
                    out |= ((c * a + d * (255 - a)) / 255) << shift;
                }
                dst = out;
            }
        }
    }

    uint32_t *Data() { return pixels_.data(); }

private:
    int w_, h_;
    std::vector<uint32_t> pixels_;
};

class Lettering {
public:
    bool Open() {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return false;
        library_.reset(library);
        FT_Face face = nullptr;
        const io::ResourceBytes builtIn = io::FindResource(kFace);
        // The system face is tried only when the resource is absent, not when it fails to open.
        // FreeType does not copy a memory face, so the bytes must stay in place until the face is
        // released.
        const bool opened = builtIn.found
                                ? FT_New_Memory_Face(library, builtIn.bytes.data(),
                                                     static_cast<FT_Long>(builtIn.bytes.size()), 0, &face) == 0
                                : FT_New_Face(library, kSystemFace, 0, &face) == 0;
        if (!opened)
            return false;
        face_.reset(face);
        return FT_Set_Pixel_Sizes(face, 0, kTextSize) == 0;
    }

    int Advance(char32_t c) {
        if (FT_Load_Char(face_.get(), c, FT_LOAD_DEFAULT) != 0)
            return 0;
        // Advances are in 1/64 pixel, hence the shift. Draw steps by the same amount, so measured
        // and drawn widths agree.
        return static_cast<int>(face_->glyph->advance.x >> 6);
    }

    int Width(const std::u32string &text) {
        int w = 0;
        for (char32_t c : text)
            w += Advance(c);
        return w;
    }

    void Draw(Painter &painter, const std::u32string &text, int x, int baseline, uint32_t colour) {
        for (char32_t c : text) {
            if (FT_Load_Char(face_.get(), c, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot g = face_->glyph;
            // bitmap_top counts upwards from the baseline while y grows downwards, so it is
            // subtracted. The next load overwrites the glyph slot, so each glyph is blended before
            // moving on.
            painter.Coverage(g->bitmap, x + g->bitmap_left, baseline - g->bitmap_top, colour);
            x += static_cast<int>(g->advance.x >> 6);
        }
    }

    // Breaks at blanks (and inside a word longer than a line, such as a long path), and at
    // every line feed of the text.
    std::vector<std::u32string> Wrap(const std::u32string &text, int width) {
        std::vector<std::u32string> lines(1);
        int lineW = 0;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == U'\n') {
                lines.emplace_back();
                lineW = 0;
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && text[end] != U' ' && text[end] != U'\n')
                ++end;
            const std::u32string word = text.substr(i, end - i);
            const int space = lines.back().empty() ? 0 : Advance(U' ');
            const int wordW = Width(word);
            // A word that does not fit after its blank starts a new line, and the blank is
            // dropped.
            if (!lines.back().empty() && lineW + space + wordW > width) {
                lines.emplace_back();
                lineW = 0;
            } else if (!lines.back().empty()) {
                lines.back() += U' ';
                lineW += space;
            }
            for (char32_t c : word) {
                const int a = Advance(c);
                // Only a word wider than a whole line breaks here. The check for an empty line
                // gives each line at least one character, even if that character alone is too
                // wide.
                if (lineW + a > width && !lines.back().empty()) {
                    lines.emplace_back();
                    lineW = 0;
                }
                lines.back() += c;
                lineW += a;
            }
            // One blank is consumed, but a line feed is left for the top of the loop. A second
            // blank in a row yields an empty word, which keeps the extra blank within a line.
            i = end < text.size() && text[end] == U' ' ? end + 1 : end;
        }
        return lines;
    }

private:
    // Declared before the face so that it is destroyed after it; FT_Done_FreeType would otherwise
    // release the face first.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
};

bool Closes(const SDL_Event &e, const SDL_Rect &ok) {
    switch (e.type) {
    case SDL_QUIT:
        return true;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        return k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_SPACE;
    }
    case SDL_MOUSEBUTTONUP: {
        const SDL_Point p{e.button.x, e.button.y};
        return e.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&p, &ok);
    }
    default:
        return false;
    }
}

// The laid-out window: its picture and where its button is.
struct Layout {
    // Null when no font could be opened; the button rectangle is then empty too.
    gfx::PixmapRef picture;
    SDL_Rect ok{};
};

Layout Paint(std::string_view text, bool serious) {
    Layout layout;
    Lettering lettering;
    if (!lettering.Open())
        return layout;
    const std::vector<std::u32string> lines = lettering.Wrap(Decode(text), kWidth - 2 * kMargin - 6);
    const int textH = static_cast<int>(lines.size()) * kLineHeight;
    // Two lines give 20 + 42 + 20 + 30 + 20 = 132 pixels, with the button's top at 132 - 20 - 30 =
    // 82.
    const int height = kMargin + textH + kMargin + kButtonH + kMargin;
    const SDL_Rect ok{(kWidth - kButtonW) / 2, height - kMargin - kButtonH, kButtonW, kButtonH};
    Painter painter(kWidth, height);
    painter.Fill(0, 0, 6, height, serious ? kErrorAccent : kInfoAccent);
    for (size_t i = 0; i < lines.size(); ++i)
        lettering.Draw(painter, lines[i], kMargin + 6, kMargin + static_cast<int>(i) * kLineHeight + kTextSize, kInk);
    // The edge colour goes first; the fill inset by one pixel leaves it as a border.
    painter.Fill(ok.x, ok.y, ok.w, ok.h, kButtonEdge);
    painter.Fill(ok.x + 1, ok.y + 1, ok.w - 2, ok.h - 2, kButton);
    const std::u32string label = U"OK";
    lettering.Draw(painter, label, ok.x + (ok.w - lettering.Width(label)) / 2, ok.y + (ok.h + kTextSize) / 2 - 2, kInk);
    layout.picture = std::make_shared<gfx::Pixmap>(kWidth, height);
    std::copy(painter.Data(), painter.Data() + static_cast<size_t>(kWidth) * static_cast<size_t>(height),
              layout.picture->Pixels());
    layout.ok = ok;
    return layout;
}

} // namespace

gfx::PixmapRef PaintNotifyWindow(std::string_view text, bool serious) {
    return Paint(text, serious).picture;
}

bool ShowOwnNotifyWindow(std::string_view title, std::string_view text, bool serious) {
    // Video is shut down at the end only if it was started here, so a caller's running video stays
    // up.
    const bool ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (ownVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    bool shown = false;
    {
        // This scope destroys the window before the video subsystem is shut down.
        Layout layout = Paint(text, serious);
        gfx::Pixmap *painted = layout.picture.get();
        const int height = painted ? painted->Height() : 0;
        std::unique_ptr<SDL_Window, WindowDeleter> window(
            painted ? SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kWidth, height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP)
                    : nullptr);
        // The surface borrows the painted pixels instead of copying them, so the layout must
        // outlive it. Its format matches the 0xAARRGGBB colour constants.
        SDL_Surface *picture = window ? SDL_CreateRGBSurfaceWithFormatFrom(painted->Pixels(), kWidth, height, 32,
                                                                           kWidth * 4, SDL_PIXELFORMAT_ARGB8888)
                                      : nullptr;
        if (picture) {
            shown = true;
            SDL_RaiseWindow(window.get());
            for (bool done = false; !done;) {
                // The window surface is fetched anew on each pass, since SDL invalidates it when
                // the window is resized.
                if (SDL_Surface *screen = SDL_GetWindowSurface(window.get())) {
                    SDL_BlitSurface(picture, nullptr, screen, nullptr);
                    SDL_UpdateWindowSurface(window.get());
                }
                SDL_Event e;
                // Waiting at most 100 ms redraws the picture even when no event comes. Events that
                // do not close the window are dropped.
                if (SDL_WaitEventTimeout(&e, 100) != 0)
                    done = Closes(e, layout.ok);
            }
            SDL_FreeSurface(picture);
        }
    }
    if (ownVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

} // namespace sys
