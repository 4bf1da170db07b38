#pragma once
// An invisible container that lines up its visible children along each axis: packed from the
// start edge, each centred, or packed from the end edge, with a gap between neighbours.
// Laying out happens in Refresh, which moving or resizing the group runs.
#include <string>

#include "zel/gadget.h"

class zel_TGroup : public zel_TGadget {
public:
    static constexpr int ALIGN_START = 0;
    static constexpr int ALIGN_CENTRE = 1;
    static constexpr int ALIGN_END = 2;

    int gXAlign = ALIGN_START;
    int gYAlign = ALIGN_START;
    int gXGap = 5;
    int gYGap = 5;

    void Refresh() override;
    virtual void SetAlign(int xalign, int yalign);
    virtual void SetGap(int xgap, int ygap);

    static zel_TGroup *Create(const std::string &name, int x, int y, int w, int h, int xalign, int yalign,
                              zel_TGadget *parent);
};

zel_TGroup *zel_CreateGroup(const std::string &name, int x, int y, int w, int h, int xalign, int yalign,
                            zel_TGadget *parent);
