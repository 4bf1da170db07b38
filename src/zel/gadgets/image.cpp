/*
 * Draws a picture into a rectangle derived from a requested box. The box stays in gOx, gOy, gOw
 * and gOh, while Refresh writes the result to gX, gY, gW and gH. Each setter changes one input and
 * calls Refresh, so repeated changes start from the box and do not add up.
 */
#include "zel/gadgets/image.h"

zel_TImage *zel_TImage::Create(const std::string &name, const std::string &url, int x, int y, int w, int h, int fit,
                               zel_TGadget *parent) {
    auto *image = zel_New<zel_TImage>();
    if (!url.empty())
        image->gImage = gfx::LoadImage(url, gfx::AtlasImageFlags(gfx::FILTEREDIMAGE));
    image->gURL = url;
    image->PopulateGadget(name, x, y, w, h, parent);
    image->gOx = x;
    image->gOy = y;
    image->gOw = w;
    image->gOh = h;
    image->gFit = fit;
    // Must follow the box and fit assignments: from the initial zeros and fit 1, Refresh would
    // give the picture no size.
    image->Refresh();
    return image;
}

zel_TImage *zel_CreateImage(const std::string &name, const std::string &url, int x, int y, int w, int h, int fit,
                            zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TImage::Create(name, url, x, y, w, h, fit, parent);
}

void zel_TImage::SetDimensions(int w, int h) {
    // A zero or negative size leaves that side of the box as it was.
    if (w > 0)
        gOw = w;
    if (h > 0)
        gOh = h;
    Refresh();
}

void zel_TImage::SetFit(int fit) {
    gFit = fit;
    Refresh();
}

void zel_TImage::SetImage(const gfx::ImageRef &image) {
    gImage = image;
    Refresh();
}

void zel_TImage::SetXAlign(int align) {
    gXAlign = align;
    Refresh();
}

void zel_TImage::SetYAlign(int align) {
    gYAlign = align;
    Refresh();
}

void zel_TImage::Refresh() {
    if (gFit == 1) {
        gX = static_cast<float>(gOx);
        gY = static_cast<float>(gOy);
        gW = static_cast<float>(gOw);
        gH = static_cast<float>(gOh);
        return;
    }
    // Any fit other than 0 or 1 leaves the current rectangle untouched.
    if (gFit != 0)
        return;
    if (gImage) {
        gW = static_cast<float>(gImage->Width());
        gH = static_cast<float>(gImage->Height());
    }
    // For a box at 10 that is 100 wide and a picture 40 wide, the codes 0, 1 and 2 give x = 10, 40
    // and 70. The vertical axis works the same way.
    if (gXAlign == 0)
        gX = static_cast<float>(gOx);
    else if (gXAlign == 1)
        gX = static_cast<float>(gOx + gOw / 2) - gW / 2;
    else if (gXAlign == 2)
        gX = static_cast<float>(gOx + gOw) - gW;
    if (gYAlign == 0)
        gY = static_cast<float>(gOy);
    else if (gYAlign == 1)
        gY = static_cast<float>(gOy + gOh / 2) - gH / 2;
    else if (gYAlign == 2)
        gY = static_cast<float>(gOy + gOh) - gH;
}

void zel_TImage::Render(float x, float y) {
    if (gHidden)
        return;
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    if (gImage)
        gfx::DrawImageRect(gImage, static_cast<float>(zel_Trunc(gX + x)), static_cast<float>(zel_Trunc(gY + y)), gW,
                           gH);
    zel_TGadget::Render(x, y);
}
