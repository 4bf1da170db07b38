#include "platform/pixmap_bmp.h"

#include <cstdint>
#include <cstring>
#include <memory>

// SDL's surfaces and memory streams only: reading a BMP opens no window and needs no display.
#include <SDL_rwops.h>
#include <SDL_surface.h>

namespace gfx {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

uint32_t LittleEndian(const unsigned char *p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The size a BMP claims, read from its header before the decoder sees it: SDL allocates and
// clears the whole surface before anything else is checked.
bool BmpHeaderAcceptable(const unsigned char *data, size_t size) {
    constexpr size_t kFileHeader = 14;
    if (size < kFileHeader + 4)
        return false;
    const uint32_t infoSize = LittleEndian(data + kFileHeader, 4);
    long long w = 0;
    long long h = 0;
    if (infoSize == 12) { // the oldest header: 16-bit sides
        if (size < kFileHeader + 12)
            return false;
        w = static_cast<int16_t>(LittleEndian(data + kFileHeader + 4, 2));
        h = static_cast<int16_t>(LittleEndian(data + kFileHeader + 6, 2));
    } else if (infoSize >= 16) {
        if (size < kFileHeader + 12)
            return false;
        w = static_cast<int32_t>(LittleEndian(data + kFileHeader + 4, 4));
        h = static_cast<int32_t>(LittleEndian(data + kFileHeader + 8, 4));
    } else {
        return false;
    }
    // A negative height only means the rows run top-down.
    return PixmapSizeAcceptable(w, h < 0 ? -h : h);
}

} // namespace

PixmapRef DecodeBmp(const unsigned char *data, size_t size) {
    if (size > static_cast<size_t>(INT32_MAX) || !BmpHeaderAcceptable(data, size))
        return nullptr;
    SDL_RWops *rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw)
        return nullptr;
    SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
    if (!loaded || !PixmapSizeAcceptable(loaded->w, loaded->h))
        return nullptr;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb)
        return nullptr;
    auto pixmap = std::make_shared<Pixmap>(argb->w, argb->h);
    if (SDL_LockSurface(argb.get()) != 0)
        return nullptr;
    for (int y = 0; y < argb->h; ++y) {
        const auto *src = static_cast<const unsigned char *>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
        std::memcpy(pixmap->Pixels() + static_cast<size_t>(y) * argb->w, src, static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb.get());
    return pixmap;
}

} // namespace gfx
