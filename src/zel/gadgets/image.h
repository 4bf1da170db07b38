/*
 * Declares an image gadget that stores its requested box apart from the rectangle it draws into,
 * so fit, alignment, size and picture can change in any order.
 */
#pragma once
// A picture in a box: stretched to the box, or at its own size aligned inside it.
#include <string>

#include "zel/gadget.h"

class zel_TImage : public zel_TGadget {
public:
    gfx::ImageRef gImage;
    std::string gURL;
    // For both axes 0 is the start edge, 1 the centre and 2 the end edge; Refresh reads them only
    // when gFit is 0.
    int gXAlign = 0;
    int gYAlign = 0;
    int gFit = 1;
    int gOx = 0, gOy = 0;
    int gOw = 0, gOh = 0;

    void Render(float x, float y) override;
    void SetDimensions(int w, int h) override;
    void Refresh() override;

    virtual void SetFit(int fit);
    virtual void SetImage(const gfx::ImageRef &image);
    virtual void SetXAlign(int align);
    virtual void SetYAlign(int align);

    static zel_TImage *Create(const std::string &name, const std::string &url, int x, int y, int w, int h, int fit,
                              zel_TGadget *parent);
};

zel_TImage *zel_CreateImage(const std::string &name, const std::string &url, int x, int y, int w, int h, int fit,
                            zel_TGadget *parent);
