// Pictures: CPU-side frames plus textures made lazily on the current backend.
#include <algorithm>
#include <optional>

#include "platform/graphics.h"
#include "platform/graphics_context.h"

namespace gfx {

namespace {

// Only an exact match with kDefaultImageFlags picks the automatic flags; any other value passes
// through unchanged.
int ResolveFlags(int flags) {
    return flags == kDefaultImageFlags ? AutoImageFlags() : flags;
}

// With automatic mid-handling on, the handle lands on the exact centre, so a 33 pixel wide picture
// gets 16.5.
void ApplyLoadSettings(Image &image) {
    if (AutoMidHandle())
        image.SetHandle(image.Width() * 0.5f, image.Height() * 0.5f);
}

// Rewrites the pixels in place with the mask colour in force now, so the caller must own the
// pixmap it passes.
void MaskIfWanted(Pixmap &pixmap, int flags) {
    if (!(flags & MASKEDIMAGE))
        return;
    const DrawState &s = State();
    pixmap.ApplyMask(s.maskR, s.maskG, s.maskB);
}

// The source as it is now: the mask colour is the one in force when the file was loaded.
ImageSource SourceOf(std::string_view url, int cellWidth, int cellHeight, int first, bool wholeFile) {
    const DrawState &s = State();
    return {std::string(url), cellWidth, cellHeight, first, wholeFile, s.maskR, s.maskG, s.maskB};
}

// Copies cell `cell` of `sheet` into `frame` (both already the right sizes).
void CutCell(const Pixmap &sheet, int cell, Pixmap &frame) {
    // Cells count left to right, then down. On a sheet 128 wide with 32x32 cells there are 4
    // columns, so cell 6 starts at left 64, top 32. A leftover strip narrower than a cell is
    // ignored. Nothing here checks bounds: the caller must have made sure the cell lies on the
    // sheet.
    const int columns = sheet.Width() / frame.Width();
    const int left = (cell % columns) * frame.Width();
    const int top = (cell / columns) * frame.Height();
    for (int y = 0; y < frame.Height(); ++y)
        std::copy_n(sheet.Pixels() + static_cast<size_t>(top + y) * sheet.Width() + left, frame.Width(),
                    frame.Pixels() + static_cast<size_t>(y) * frame.Width());
}

} // namespace

int AtlasImageFlags(int flags) {
    // The default is resolved before the bit is added, because the combined value might no longer
    // match kDefaultImageFlags.
    return ResolveFlags(flags) | ATLASIMAGE;
}

Image::Image(int width, int height, int frames, int flags)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), flags_(flags) {
    // Negative sizes and counts become zero. The three vectors run in parallel, one entry per
    // frame, and the rest of the class indexes them with the same frame number.
    const int count = std::max(frames, 0);
    pixmaps_.reserve(count);
    for (int i = 0; i < count; ++i)
        pixmaps_.push_back(std::make_shared<Pixmap>(width_, height_));
    textures_.resize(count);
    looks_.assign(count, FrameLook{});
}

Image::Image(PixmapRef frame, int flags)
    : width_(frame ? frame->Width() : 0), height_(frame ? frame->Height() : 0), flags_(flags) {
    // A null frame becomes an empty pixmap rather than a null entry, since a null first entry
    // means that the pixels can be loaded again from the source.
    pixmaps_.push_back(frame ? std::move(frame) : std::make_shared<Pixmap>(0, 0));
    textures_.resize(1);
    looks_.assign(1, FrameLook{});
}

Image::Image(int width, int height, ImageSource source, int flags)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), flags_(flags),
      source_(std::make_unique<ImageSource>(std::move(source))) {
    // The null entry marks pixels not loaded yet; RestorePixels reads them from the source on the
    // first upload or pixel access.
    pixmaps_.assign(1, nullptr);
    textures_.resize(1);
    looks_.assign(1, FrameLook{});
}

Image::~Image() {
    Backend *backend = CurrentBackend();
    // Textures made under another generation are gone already, and their handles must not be given
    // to the backend that is current now.
    if (!backend || generation_ != BackendGeneration())
        return;
    for (FrameTexture &frame : textures_)
        DropTexture(frame);
}

void Image::DropTexture(FrameTexture &frame) {
    // A frame on a shared page gives back only its place. Destroying t.texture there would take
    // the page away from the other pictures on it.
    if (frame.slot.texture) {
        if (TextureAtlas *atlas = detail::Atlas())
            atlas->Release(frame.slot);
    } else if (frame.texture) {
        if (Backend *backend = CurrentBackend())
            backend->DestroyTexture(frame.texture);
    }
    frame.texture = 0;
    frame.slot = AtlasSlot{};
    frame.dirty = true;
    frame.placeFilled = false;
}

Pixmap &Image::FramePixmap(int frame) {
    // The caller may keep the reference and write through it, so from here on the pixels must stay
    // in memory: reading the file again would lose what was written. A frame number out of range
    // throws from at().
    pinned_ = true;
    RestorePixels();
    return *pixmaps_.at(frame);
}

const Pixmap &Image::FramePixmap(int frame) const {
    pinned_ = true;
    RestorePixels();
    return *pixmaps_.at(frame);
}

void Image::SetSource(ImageSource source) {
    source_ = std::make_unique<ImageSource>(std::move(source));
}

bool Image::HoldsPixels() const {
    // Looking at the first frame is enough because frames are released and restored together. A
    // picture without frames counts as holding its pixels.
    return pixmaps_.empty() || pixmaps_.front() != nullptr;
}

bool Image::RestorePixels() const {
    if (HoldsPixels())
        return true;
    PixmapRef sheet = source_ ? LoadPixmap(source_->url) : nullptr;
    // A whole file must still have the size this picture was given. A sheet must have enough
    // cells: 256x64 with 32x32 cells has 8 * 2 = 16, so 6 frames from cell 10 fit and 7 do not.
    const bool fits = sheet && (source_->wholeFile ? sheet->Width() == width_ && sheet->Height() == height_
                                                   : sheet->Width() / width_ * (sheet->Height() / height_) >=
                                                         source_->first + Frames());
    for (int i = 0; i < Frames(); ++i) {
        // A file changed or gone since loading leaves a blank picture rather than a crash.
        if (!fits) {
            pixmaps_[i] = std::make_shared<Pixmap>(width_, height_);
            continue;
        }
        if (source_->wholeFile) {
            pixmaps_[i] = sheet;
        } else {
            pixmaps_[i] = std::make_shared<Pixmap>(width_, height_);
            CutCell(*sheet, source_->first + i, *pixmaps_[i]);
        }
        // Uses the mask colour recorded with the source, not the current one, so restored pixels
        // match those first loaded.
        if (flags_ & MASKEDIMAGE)
            pixmaps_[i]->ApplyMask(source_->maskR, source_->maskG, source_->maskB);
    }
    // False means that blank frames were put in; the entries are non-null either way, so callers
    // can read them without testing the result.
    return fits;
}

void Image::ReleasePixelsIfUploaded() {
    // Pixels may go only if they can be had again from the source, nobody was given a reference to
    // them and the picture is not dynamic.
    if (!source_ || pinned_ || (flags_ & DYNAMICIMAGE))
        return;
    Backend *backend = CurrentBackend();
    if (!backend || !backend->KeepsTexturePixels())
        return;
    // One frame still waiting for its upload keeps the pixels of the whole picture: with 7 of 8
    // frames uploaded, nothing is released yet.
    for (const FrameTexture &frame : textures_)
        if (!frame.texture || frame.dirty)
            return;
    std::fill(pixmaps_.begin(), pixmaps_.end(), nullptr);
}

TextureView Image::View(int frame, bool drawn) {
    // A bad frame number, no backend or no atlas gives an empty view. Otherwise stale textures are
    // forgotten first, then a place or texture is found, and pixels are uploaded only if the frame
    // is new or dirty.
    if (frame < 0 || frame >= Frames())
        return {};
    Backend *backend = CurrentBackend();
    TextureAtlas *atlas = detail::Atlas();
    if (!backend || !atlas)
        return {};
    const unsigned generation = BackendGeneration();
    if (generation_ != generation) {
        // Textures of an earlier backend or context died with it.
        for (FrameTexture &t : textures_) {
            // The handles are cleared without DropTexture, which would pass them to the new
            // backend. All frames are reset at once because the generation is kept per picture.
            t.texture = 0;
            t.slot = AtlasSlot{};
            t.dirty = true;
            t.placeFilled = false;
        }
        generation_ = generation;
    }
    FrameTexture &t = textures_[frame];
    // The shared page may have grown into a new texture since the frame was last viewed.
    if (t.slot.texture) {
        atlas->Refresh(t.slot);
        t.texture = t.slot.texture;
    }
    const bool batching = DrawBatching();
    // Switching batching on or off moves the frame where the new way wants it.
    if (t.texture && t.madeBatching != batching)
        DropTexture(t);
    if (!t.texture) {
        t.madeBatching = batching;
        // Sharing needs the atlas flag, no mipmaps and batching on; otherwise the frame falls
        // through to a texture of its own below.
        const bool shared = (flags_ & ATLASIMAGE) && !(flags_ & MIPMAPPEDIMAGE) && batching;
        // Without room on the shared pages the frame gets a texture of its own.
        if (shared && atlas->Place(*backend, width_, height_, flags_ & FILTEREDIMAGE, t.slot)) {
            t.texture = t.slot.texture;
            // The new place does not hold this frame's pixels yet, so an upload is due even if the
            // pixels themselves have not changed.
            t.dirty = true;
            t.placeFilled = false;
        }
    }
    if (!t.texture || t.dirty) {
        // The pixels may have been released after an earlier upload, or never loaded, so they are
        // brought back before the reference is taken.
        RestorePixels();
        const Pixmap &pixels = *pixmaps_[frame];
        // Changed pixels of a picture not drawn since the last flip (a HUD text composed anew)
        // reach the shared page without first sending the calls gathered so far: none of them
        // samples its place.
        if (t.slot.texture) {
            atlas->Upload(*backend, t.slot, pixels, !t.placeFilled || t.viewedAt == Flips());
            t.placeFilled = true;
        } else if (!t.texture)
            t.texture = backend->CreateTexture(pixels, flags_);
        else
            backend->UpdateTexture(t.texture, pixels, flags_);
        // The look must be taken before the release below, which can free the pixmap that the
        // reference points to.
        if (looks_[frame].opaque < 0)
            Look(frame, pixels);
        t.dirty = false;
        ReleasePixelsIfUploaded();
    }
    // Only real draws are stamped. Placing a frame ahead of time must not make it count as drawn
    // since the last flip.
    if (drawn)
        t.viewedAt = Flips();
    const FrameLook &look = looks_[frame];
    // A shared frame is described by its offset and the size of the whole page, one with its own
    // texture by offset 0, 0 and the picture's size.
    if (t.slot.texture)
        return {t.slot.texture,       t.slot.x,         t.slot.y,         t.slot.textureWidth,
                t.slot.textureHeight, look.opaque == 1, look.opaque >= 0, look.shown};
    return {t.texture, 0, 0, width_, height_, look.opaque == 1, look.opaque >= 0, look.shown};
}

// The two results use different thresholds on the top byte, the alpha: 254 is enough to make the
// frame not opaque, while 1 is enough to count as shown. An empty pixmap is not opaque.
void Image::Look(int frame, const Pixmap &pixels) const {
    const int w = pixels.Width(), h = pixels.Height();
    const uint32_t *p = pixels.Pixels();
    bool opaque = w > 0 && h > 0;
    const ShownBox shown = BoxWhere(w, h, [&](int x, int y) {
        const uint32_t alpha = p[static_cast<size_t>(y) * w + x] >> 24;
        opaque = opaque && alpha == 255;
        return alpha != 0;
    });
    looks_[frame] = {static_cast<signed char>(opaque ? 1 : 0), shown};
}

bool Image::Placed(int frame) const {
    return frame >= 0 && frame < Frames() && textures_[static_cast<size_t>(frame)].texture != 0 &&
           generation_ == BackendGeneration() && CurrentBackend();
}

bool Image::Opaque(int frame) const {
    // A frame whose look is unknown and whose pixels are not in memory answers false; the file is
    // not read for this.
    if (frame < 0 || frame >= Frames())
        return false;
    // Known from the load or the last upload; otherwise seen now if the pixels are at hand.
    if (looks_[frame].opaque < 0 && pixmaps_[frame])
        Look(frame, *pixmaps_[frame]);
    return looks_[frame].opaque == 1;
}

void Image::Share() {
    if (flags_ & ATLASIMAGE)
        return;
    flags_ |= ATLASIMAGE;
    // Textures of the current generation are given back properly; older ones are merely forgotten.
    // Either way the next View places the frame anew under the added flag.
    const bool live = generation_ == BackendGeneration() && CurrentBackend();
    for (FrameTexture &t : textures_) {
        if (!t.texture)
            continue;
        if (live)
            DropTexture(t);
        t.texture = 0;
        t.slot = AtlasSlot{};
        t.dirty = true;
    }
}

void Image::MarkDirty(int frame) {
    if (frame >= 0 && frame < Frames()) {
        // The texture is kept and refilled by the next View. The look goes back to unknown because
        // the new pixels may differ in opacity.
        textures_[frame].dirty = true;
        looks_[frame].opaque = -1;
    }
}

ImageRef LoadImage(std::string_view url, int flags) {
    PixmapRef pixmap = LoadPixmap(url);
    if (!pixmap || pixmap->Width() <= 0 || pixmap->Height() <= 0)
        return nullptr;
    // Nobody else holds the decoded pixels, so the picture keeps them as they are.
    flags = ResolveFlags(flags);
    MaskIfWanted(*pixmap, flags);
    // The size is read before the pixmap is moved into the picture, as the source needs it
    // afterwards.
    const int width = pixmap->Width(), height = pixmap->Height();
    auto image = std::make_shared<Image>(std::move(pixmap), flags);
    image->SetSource(SourceOf(url, width, height, 0, true));
    ApplyLoadSettings(*image);
    return image;
}

ImageRef LoadImage(const PixmapRef &pixmap, int flags) {
    if (!pixmap || pixmap->Width() <= 0 || pixmap->Height() <= 0)
        return nullptr;
    // Going through the one-cell path copies the pixels, so masking leaves the caller's pixmap
    // untouched. No source is set, so the copy stays in memory.
    return LoadAnimImage(pixmap, pixmap->Width(), pixmap->Height(), 0, 1, flags);
}

ImageRef LoadAnimImage(std::string_view url, int cellWidth, int cellHeight, int first, int count, int flags) {
    PixmapRef pixmap = LoadPixmap(url);
    ImageRef image = pixmap ? LoadAnimImage(pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
    if (image) {
        // With a source the cut frames can be released after upload and cut again from the file
        // later.
        image->SetSource(SourceOf(url, cellWidth, cellHeight, first, false));
    }
    return image;
}

ImageRef LoadAnimImage(const PixmapRef &pixmap, int cellWidth, int cellHeight, int first, int count, int flags) {
    if (!pixmap || cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0)
        return nullptr;
    const int columns = pixmap->Width() / cellWidth;
    const int rows = pixmap->Height() / cellHeight;
    // The whole range must lie on the sheet: with 4 columns and 2 rows, first 6 and count 2 pass,
    // but count 3 gives nothing at all.
    if (columns <= 0 || rows <= 0 || first + count > columns * rows)
        return nullptr;
    flags = ResolveFlags(flags);
    auto image = std::make_shared<Image>(cellWidth, cellHeight, count, flags);
    for (int i = 0; i < count; ++i) {
        Pixmap &frame = *image->pixmaps_[i];
        CutCell(*pixmap, first + i, frame);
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
        // The dummy is shared by all bad requests, so it is emptied each time in case an earlier
        // caller replaced its contents.
        nothing = Pixmap(0, 0);
        return nothing;
    }
    return image->FramePixmap(frame);
}

void UnlockImage(const ImageRef &image, int frame) {
    // Writes to a locked frame reach an existing texture only after this marks it dirty.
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
    // Asking for the frame also pins the picture, so grabbed pixels are not later replaced by
    // those of the file.
    Pixmap &target = image->FramePixmap(frame);
    std::copy_n(grabbed->Pixels(), static_cast<size_t>(target.Width()) * target.Height(), target.Pixels());
    image->MarkDirty(frame);
}

void ShareImageTextures(const ImageRef &image) {
    if (image)
        image->Share();
}

void ShareImageTexturesTogether(const std::vector<const ImageRef *> &images) {
    // Tallest first: the shelves pack better, and the trial placing follows the same order.
    std::vector<Image *> pictures;
    for (const ImageRef *image : images) {
        // A picture listed twice is taken once, so its frames are not counted twice in the sizes.
        if (image && *image && std::find(pictures.begin(), pictures.end(), image->get()) == pictures.end()) {
            (*image)->Share();
            pictures.push_back(image->get());
        }
    }
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const Image *a, const Image *b) { return a->Height() > b->Height(); });
    Backend *backend = CurrentBackend();
    TextureAtlas *atlas = detail::Atlas();
    // Filtered and unfiltered pictures are placed as separate groups, matching the filter flag
    // that View passes when it asks for a place.
    for (const bool filtered : {false, true}) {
        std::vector<std::pair<int, int>> sizes;
        for (const Image *picture : pictures) {
            if (((picture->Flags() & FILTEREDIMAGE) != 0) != filtered)
                continue;
            for (int frame = 0; frame < picture->Frames(); ++frame) {
                // Frames that already have a live texture need no new place and are left out of
                // the trial sizes.
                if (!picture->Placed(frame))
                    sizes.emplace_back(picture->Width(), picture->Height());
            }
        }
        if (sizes.empty())
            continue;
        if (backend && atlas && DrawBatching())
            atlas->BeginGroup(*backend, sizes, filtered);
        for (Image *picture : pictures) {
            if (((picture->Flags() & FILTEREDIMAGE) != 0) != filtered)
                continue;
            // Viewing places and uploads the frames now, in the order their sizes were listed,
            // without marking them as drawn.
            for (int frame = 0; frame < picture->Frames(); ++frame)
                picture->View(frame, false);
        }
        if (atlas)
            atlas->EndGroup();
    }
}

bool ImageOpaque(const ImageRef &image, int frame) {
    return image && image->Opaque(frame);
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

ImageRef LoadPictureOnDemand(std::string_view url) {
    const std::optional<PixmapSize> size = CheckPixmap(url);
    if (!size || size->width <= 0 || size->height <= 0)
        return nullptr;
    // Only the size is kept from the check. The mask colour is recorded now, so a later change of
    // it does not affect the picture when it is finally loaded.
    auto image = std::make_shared<Image>(size->width, size->height, SourceOf(url, size->width, size->height, 0, true),
                                         MASKEDIMAGE | FILTEREDIMAGE);
    ApplyLoadSettings(*image);
    return image;
}

int ImageWidth(const ImageRef &image) {
    return image ? image->Width() : 0;
}

int ImageHeight(const ImageRef &image) {
    return image ? image->Height() : 0;
}

} // namespace gfx
