/*
 * Places a group's visible children by running two independent axes over the child list. Refresh
 * builds both from the group's size, alignment and gap, then asks each for a position, moves the
 * child and advances them. Since both advance for each child, start alignment on both gives a
 * diagonal. SetAlign and SetGap just store values, which count from the next Refresh.
 */
#include "zel/gadgets/group.h"

namespace {

// One axis of the layout: where the next child goes, before and after placing it.
struct Axis {
    int align;
    float size;
    int gap;
    int at;

    Axis(int a, float s, int g) : align(a), size(s), gap(g) {
        switch (align) {
        case zel_TGroup::ALIGN_CENTRE:
            at = zel_Trunc(size / 2);
            break;
        case zel_TGroup::ALIGN_END:
            at = zel_Trunc(size);
            break;
        default:
            at = 0;
        }
    }
    // With end alignment, `at` is the far edge of the free space. For size 200, gap 5 and children
    // of 50 and 30, the first lands at 150, Advance leaves 145, and the second lands at 115.
    int Place(float childSize) {
        if (align == zel_TGroup::ALIGN_CENTRE) {
            at = zel_Trunc(at - childSize / 2);
        } else if (align == zel_TGroup::ALIGN_END) {
            at = zel_Trunc(at - childSize);
        }
        return at;
    }
    void Advance(float childSize) {
        if (align == zel_TGroup::ALIGN_START) {
            at = zel_Trunc(at + childSize + static_cast<float>(gap));
        } else if (align == zel_TGroup::ALIGN_CENTRE) {
            // Place moved the position off the middle, so it is reset; each child is centred by
            // itself and the gap plays no part.
            at = zel_Trunc(size / 2);
        } else if (align == zel_TGroup::ALIGN_END) {
            at -= gap;
        }
    }
};

} // namespace

zel_TGroup *zel_TGroup::Create(const std::string &name, int x, int y, int w, int h, int xalign, int yalign,
                               zel_TGadget *parent) {
    auto *group = zel_New<zel_TGroup>();
    group->PopulateGadget(name, x, y, w, h, parent);
    group->gXAlign = xalign;
    group->gYAlign = yalign;
    group->gRenderBoundaries = 0;
    group->SetChildEvents(1);
    return group;
}

zel_TGroup *zel_CreateGroup(const std::string &name, int x, int y, int w, int h, int xalign, int yalign,
                            zel_TGadget *parent) {
    if (name.empty()) {
        return nullptr;
    }
    return zel_TGroup::Create(name, x, y, w, h, xalign, yalign, parent);
}

void zel_TGroup::SetAlign(int xalign, int yalign) {
    gXAlign = xalign;
    gYAlign = yalign;
}

void zel_TGroup::SetGap(int xgap, int ygap) {
    gXGap = xgap;
    gYGap = ygap;
}

void zel_TGroup::Refresh() {
    Axis across(gXAlign, gW, gXGap);
    Axis down(gYAlign, gH, gYGap);
    // By index: a child's own refresh never changes this list, but stay safe if it does.
    for (size_t i = 0; i < gChildren.size(); ++i) {
        zel_TGadget *child = gChildren[i];
        // A hidden child takes up neither space nor a gap.
        if (child->gHidden) {
            continue;
        }
        // Read before the child is moved, so that Place and Advance work with the same size.
        const float w = child->gW;
        const float h = child->gH;
        const int x = across.Place(w);
        const int y = down.Place(h);
        child->SetTopLeft(x, y);
        across.Advance(w);
        down.Advance(h);
    }
}
