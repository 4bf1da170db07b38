/*
 * Cuts a picture into a grid of cells and draws one cell by its frame number, counted left to
 * right and then down. Load stores each cell's edges as texture fractions, and Draw turns them
 * back into pixels with the same padded sizes, so both must use Pow2Size alike. Animations are
 * separate lists of frame numbers and times that hold no picture.
 */
#include "zel/anim_image.h"

#include <cmath>

#include "zel/gui.h"

std::shared_ptr<zel_TAnimImage> zel_TAnimImage::Load(const std::string &url, float cellWidth, float cellHeight,
                                                     int originX, int originY, int flags) {
    gfx::ImageRef image = gfx::LoadImage(url, flags);
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (!image || !(cellWidth > 0) || !(cellHeight > 0) || !std::isfinite(cellWidth) || !std::isfinite(cellHeight))
        return nullptr;
    auto anim = std::make_shared<zel_TAnimImage>();
    anim->Image = image;
    anim->originX = originX;
    anim->originY = originY;
    const float w = static_cast<float>(image->Width()), h = static_cast<float>(image->Height());
    // Bounded by the picture's pixel count, so the cast below stays in range.
    const double cells = std::floor(static_cast<double>(w / cellWidth) * static_cast<double>(h / cellHeight));
    const double limit = static_cast<double>(image->Width()) * image->Height();
    // A 96x64 picture with 32x32 cells gives 3 * 2 = 6 cells in 3 columns. Frame 4 is then column
    // 1, row 1, and its u0 is 32 / 128 = 0.25 because 96 is padded to 128.
    const int n = static_cast<int>(cells < limit ? cells : limit);
    const int columns = static_cast<int>(std::floor(w / cellWidth));
    const float pw = Pow2Size(image->Width()), ph = Pow2Size(image->Height());
    for (int i = 0; i < n && columns > 0; ++i) {
        const float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        anim->u0.push_back(column * cellWidth / pw);
        anim->u1.push_back((column + 1) * cellWidth / pw);
        anim->v0.push_back(row * cellHeight / ph);
        anim->v1.push_back((row + 1) * cellHeight / ph);
    }
    zel_Trace("Loaded in image with " + std::to_string(anim->Frames()) + " frames.");
    return anim;
}

// Smallest power of two not below n; 96 gives 128, 64 stays 64, and zero or less gives 1.
float zel_TAnimImage::Pow2Size(int n) {
    float size = 1;
    while (size < static_cast<float>(n))
        size *= 2;
    return size;
}

void zel_TAnimImage::Draw(float x, float y, float w, float h, int frame, int flipX, int flipY) const {
    if (!Image || frame < 0 || frame >= Frames())
        return;
    const size_t f = static_cast<size_t>(frame);
    // The padded texture is a detail of the original platform; ours addresses pixels.
    const float pw = Pow2Size(Image->Width()), ph = Pow2Size(Image->Height());
    float sx0 = u0[f] * pw, sx1 = u1[f] * pw, sy0 = v0[f] * ph, sy1 = v1[f] * ph;
    float dx = x - static_cast<float>(originX), dy = y - static_cast<float>(originY), dw = w, dh = h;
    // Mirroring: a negative destination size flips the cell.
    if (flipX == 1) {
        // Starts from the far edge so the mirrored cell covers the same area: x 10 and w 32 become
        // 42 and -32.
        dx += w;
        dw = -w;
    }
    if (flipY == 1) {
        dy += h;
        dh = -h;
    }
    gfx::DrawSubImageRect(Image, dx, dy, dw, dh, sx0, sy0, sx1 - sx0, sy1 - sy0);
}

float zel_TAnimation::FrameTime(int i) const {
    return (i >= 0 && i < static_cast<int>(gFrames.size())) ? gFrames[static_cast<size_t>(i)].gTime : 0.0f;
}

int zel_TAnimation::GetFrame(int i) const {
    return (i >= 0 && i < static_cast<int>(gFrames.size())) ? gFrames[static_cast<size_t>(i)].gFrame : 0;
}

// Wraps to index 0 after the last frame, whatever gStart holds.
int zel_TAnimation::NextFrame(int i) const {
    return i + 1 == static_cast<int>(gFrames.size()) ? 0 : i + 1;
}
