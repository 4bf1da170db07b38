#pragma once
// The picture sets of korvane_pictures. To add one, write a function that draws its pictures
// and hands each to the sink, and give it a line in the table in picture_sets.cpp.
#include <span>

#include "scenes.h"

namespace pictures {

struct PictureSet {
    const char *name;
    const char *what;
    // Opens the display it needs; false when a picture could not be drawn.
    bool (*draw)(const scenes::PictureSink &sink);
};

std::span<const PictureSet> Sets();

// The launcher and the loading screen of a first start, run in a temporary HOME.
bool DrawStartup(const scenes::PictureSink &sink);
// All the built-in circuits on one sheet, and every road piece at one to one on its ground.
bool DrawCircuitSheet(const scenes::PictureSink &sink);
bool DrawPieces(const scenes::PictureSink &sink);

} // namespace pictures
