#pragma once
// Encoders for the generated pictures. Both write no time stamps or other
// varying data, so a picture's bytes depend on its pixels alone.
#include <string>

#include "raster.h"

namespace art {

inline constexpr int kJpegQuality = 88;

// RGBA PNG, or RGB when the picture has no transparency at all and opaque is asked for.
void WritePng(const Canvas &c, const std::string &path, bool opaque = false);
void WriteJpeg(const Canvas &c, const std::string &path, int quality = kJpegQuality);

} // namespace art
