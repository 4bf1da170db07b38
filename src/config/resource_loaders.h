#pragma once
// The loaders behind nearly every picture, pixmap and sound of the game: a relative path is
// taken from the install folder, a missing file is logged and answered with null, and each
// load is logged before and after. Nothing is cached.
#include <string>
#include <string_view>
#include <vector>

#include "config/picture_loaders.h"
#include "platform/audio.h"
#include "platform/image_handle.h"

// flags: audio::SOUND_LOOP makes it loop.
audio::SoundRef LoadMySound(std::string_view path, int flags);
// Cells of cellWidth x cellHeight, starting at cell `first`, masked and filtered.
gfx::ImageRef LoadMyAnimImage(std::string_view path, int cellWidth, int cellHeight, int first, int count);
// A TrueType font at a pixel size; the platform draws one style per file, so style is not used.
gfx::FontRef LoadMyImageFont(std::string_view path, int size, int style);
