/*
 * Loads sounds, animation pictures and fonts through LoadLogged, with each lambda carrying the
 * extra arguments to the platform call once the path is settled.
 */
#include "config/resource_loaders.h"

#include <string>

#include "config/logged_load.h"
#include "platform/graphics.h"

using namespace resource_loading;

namespace {

constexpr int kPictureFlags = gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE;

} // namespace

audio::SoundRef LoadMySound(std::string_view path, int flags) {
    return LoadLogged(path, kSoundWords, [flags](const std::string &p) { return audio::LoadSound(p, flags); });
}

gfx::ImageRef LoadMyAnimImage(std::string_view path, int cellWidth, int cellHeight, int first, int count) {
    // Capturing by reference works because LoadLogged calls the lambda before it returns.
    return LoadLogged(path, kAnimWords, [&](const std::string &p) {
        return gfx::LoadAnimImage(p, cellWidth, cellHeight, first, count, kPictureFlags);
    });
}

gfx::FontRef LoadMyImageFont(std::string_view path, int size, int /*style*/) {
    return LoadLogged(path, kFontWords, [size](const std::string &p) { return gfx::LoadImageFont(p, size); });
}
