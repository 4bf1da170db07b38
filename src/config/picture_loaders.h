#pragma once
// The picture and pixmap loaders, apart from the sound and font ones because model code (team
// rows, the tile set) keeps pictures and must build without the rest of the media layer.
#include <string_view>

#include "platform/image_handle.h"
#include "platform/pixmap.h"

// A one-frame picture, masked (files without alpha lose their mask-colour pixels) and filtered.
gfx::ImageRef LoadMyImage(std::string_view path);
gfx::PixmapRef LoadMyPixmapPNG(std::string_view path);
