#pragma once
// BMP pictures, read by SDL. A program built without the display libraries (the headless races,
// the model tests) links platform/no_graphics.cpp instead, which reads none.
#include <cstddef>

#include "platform/pixmap.h"

namespace gfx {

// Whether a picture of w x h pixels is small enough to decode: a damaged header must not ask
// for gigabytes.
bool PixmapSizeAcceptable(long long w, long long h);
// A BMP file's pixels; null when it is not a BMP that reads or it is too large.
PixmapRef DecodeBmp(const unsigned char *data, size_t size);

} // namespace gfx
