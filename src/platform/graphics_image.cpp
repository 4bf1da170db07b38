// Pictures: CPU-side frames plus textures made lazily on the current backend.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/graphics_context.h"

namespace gfx {

namespace {

int ResolveFlags(int flags) {
    return flags == kDefaultImageFlags ? AutoImageFlags() : flags;
}

void ApplyLoadSettings(Image &image) {
    if (AutoMidHandle())
        image.SetHandle(image.Width() * 0.5f, image.Height() * 0.5f);
}

void MaskIfWanted(Pixmap &pixmap, int flags) {
    if (!(flags & MASKEDIMAGE))
        return;
    const DrawState &s = State();
    pixmap.ApplyMask(s.maskR, s.maskG, s.maskB);
}

} // namespace

Image::Image(int width, int height, int frames, int flags)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), flags_(flags) {
    const int count = std::max(frames, 0);
    pixmaps_.reserve(count);
    for (int i = 0; i < count; ++i)
        pixmaps_.push_back(std::make_shared<Pixmap>(width_, height_));
    textures_.assign(count, 0);
    dirty_.assign(count, true);
}

Image::Image(PixmapRef frame, int flags)
    : width_(frame ? frame->Width() : 0), height_(frame ? frame->Height() : 0), flags_(flags) {
    pixmaps_.push_back(frame ? std::move(frame) : std::make_shared<Pixmap>(0, 0));
    textures_.assign(1, 0);
    dirty_.assign(1, true);
}

Image::~Image() {
    Backend *backend = CurrentBackend();
    if (!backend || generation_ != BackendGeneration())
        return;
    for (unsigned texture : textures_)
        if (texture)
            backend->DestroyTexture(texture);
}

unsigned Image::Texture(int frame) {
    if (frame < 0 || frame >= Frames())
        return 0;
    Backend *backend = CurrentBackend();
    if (!backend)
        return 0;
    const unsigned generation = BackendGeneration();
    if (generation_ != generation) {
        // Textures of an earlier backend or context died with it.
        std::fill(textures_.begin(), textures_.end(), 0u);
        std::fill(dirty_.begin(), dirty_.end(), true);
        generation_ = generation;
    }
    unsigned &texture = textures_[frame];
    if (!texture) {
        texture = backend->CreateTexture(*pixmaps_[frame], flags_);
        dirty_[frame] = false;
    } else if (dirty_[frame]) {
        backend->UpdateTexture(texture, *pixmaps_[frame], flags_);
        dirty_[frame] = false;
    }
    return texture;
}

void Image::MarkDirty(int frame) {
    if (frame >= 0 && frame < Frames())
        dirty_[frame] = true;
}

ImageRef LoadImage(std::string_view url, int flags) {
    PixmapRef pixmap = LoadPixmap(url);
    if (!pixmap || pixmap->Width() <= 0 || pixmap->Height() <= 0)
        return nullptr;
    // Nobody else holds the decoded pixels, so the picture keeps them as they are.
    flags = ResolveFlags(flags);
    MaskIfWanted(*pixmap, flags);
    auto image = std::make_shared<Image>(std::move(pixmap), flags);
    ApplyLoadSettings(*image);
    return image;
}

ImageRef LoadImage(const PixmapRef &pixmap, int flags) {
    if (!pixmap || pixmap->Width() <= 0 || pixmap->Height() <= 0)
        return nullptr;
    return LoadAnimImage(pixmap, pixmap->Width(), pixmap->Height(), 0, 1, flags);
}

ImageRef LoadAnimImage(std::string_view url, int cellWidth, int cellHeight, int first, int count, int flags) {
    PixmapRef pixmap = LoadPixmap(url);
    return pixmap ? LoadAnimImage(pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
}

ImageRef LoadAnimImage(const PixmapRef &pixmap, int cellWidth, int cellHeight, int first, int count, int flags) {
    if (!pixmap || cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0)
        return nullptr;
    const int columns = pixmap->Width() / cellWidth;
    const int rows = pixmap->Height() / cellHeight;
    if (columns <= 0 || rows <= 0 || first + count > columns * rows)
        return nullptr;
    flags = ResolveFlags(flags);
    auto image = std::make_shared<Image>(cellWidth, cellHeight, count, flags);
    for (int i = 0; i < count; ++i) {
        const int cell = first + i;
        const int left = (cell % columns) * cellWidth;
        const int top = (cell / columns) * cellHeight;
        Pixmap &frame = image->FramePixmap(i);
        for (int y = 0; y < cellHeight; ++y)
            std::copy_n(pixmap->Pixels() + static_cast<size_t>(top + y) * pixmap->Width() + left, cellWidth,
                        frame.Pixels() + static_cast<size_t>(y) * cellWidth);
        MaskIfWanted(frame, flags);
    }
    ApplyLoadSettings(*image);
    return image;
}

ImageRef CreateImage(int width, int height, int frames, int flags) {
    if (width <= 0 || height <= 0 || frames <= 0)
        return nullptr;
    auto image = std::make_shared<Image>(width, height, frames, ResolveFlags(flags));
    ApplyLoadSettings(*image);
    return image;
}

Pixmap &LockImage(const ImageRef &image, int frame) {
    // Callers always get something to write into; a bad request writes into nothing.
    static Pixmap nothing(0, 0);
    if (!image || frame < 0 || frame >= image->Frames()) {
        nothing = Pixmap(0, 0);
        return nothing;
    }
    return image->FramePixmap(frame);
}

void UnlockImage(const ImageRef &image, int frame) {
    if (image)
        image->MarkDirty(frame);
}

PixmapRef GrabPixmap(int x, int y, int w, int h) {
    Backend *backend = CurrentBackend();
    if (!backend || w <= 0 || h <= 0)
        return nullptr;
    return backend->ReadPixels(x, y, w, h);
}

void GrabImage(const ImageRef &image, int x, int y, int frame) {
    if (!image || frame < 0 || frame >= image->Frames())
        return;
    PixmapRef grabbed = GrabPixmap(x, y, image->Width(), image->Height());
    if (!grabbed || grabbed->Width() != image->Width() || grabbed->Height() != image->Height())
        return;
    MaskIfWanted(*grabbed, image->Flags());
    Pixmap &target = image->FramePixmap(frame);
    std::copy_n(grabbed->Pixels(), static_cast<size_t>(target.Width()) * target.Height(), target.Pixels());
    image->MarkDirty(frame);
}

void SetImageHandle(const ImageRef &image, float x, float y) {
    if (image)
        image->SetHandle(x, y);
}

void MidHandleImage(const ImageRef &image) {
    if (image)
        image->SetHandle(image->Width() * 0.5f, image->Height() * 0.5f);
}

ImageRef LoadPicture(std::string_view url) {
    return LoadImage(url, MASKEDIMAGE | FILTEREDIMAGE);
}

int ImageWidth(const ImageRef &image) {
    return image ? image->Width() : 0;
}

int ImageHeight(const ImageRef &image) {
    return image ? image->Height() : 0;
}

} // namespace gfx
