#pragma once
// The point of a picture that is drawn at the given place, which a car turns about: set by model
// code (a car's picture as it is loaded) without drawing anything. The graphics part of the
// platform keeps it with the picture; platform/no_graphics.cpp has no pictures to keep it in.
#include "platform/image_handle.h"

namespace gfx {

void SetImageHandle(const ImageRef &image, float x, float y);

} // namespace gfx
