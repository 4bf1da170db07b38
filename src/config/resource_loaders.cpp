#include "config/resource_loaders.h"

#include <string>

#include "config/folders.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/log.h"

namespace {

constexpr int kPictureFlags = gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE;

struct Words {
    const char *found;   // "Loading image: "
    const char *missing; // "WARNING! ... Cannot see image: "
    const char *loaded;  // "Image loaded"
    const char *failed;  // "ERROR! ... Image could not be loaded: "
};

const Words kImageWords = {"Loading image: ", "WARNING! >>>>>>>>>>>> Cannot see image: ", "Image loaded",
                           "ERROR! >>>>>>>>>>>>>> Image could not be loaded: "};
const Words kPixmapWords = {"Loading pixmap: ", "WARNING! >>>>>>>>>>>> Cannot see pixmap: ", "Pixmap loaded",
                            "ERROR! >>>>>>>>>>>>>> Pixmap could not be loaded: "};
const Words kSoundWords = {"Loading sound: ", "WARNING! >>>>>>>>>>>> Cannot see sound: ", "Sound loaded",
                           "ERROR! >>>>>>>>>>>>>> Sound could not be loaded: "};
const Words kAnimWords = {"Loading anim image: ", "WARNING! >>>>>>>>>>>> Cannot see anim image: ", "Anim Image loaded",
                          "ERROR! >>>>>>>>>>>>>> Anim Image could not be loaded: "};
const Words kFontWords = {"Loading font: ", "WARNING! >>>>>>>>>>>> Cannot see font: ", "Font loaded",
                          "ERROR! >>>>>>>>>>>>>> Font could not be loaded: "};

// Built-in resources skip the existence test: a name that was never registered simply fails
// to load.
template <typename Load>
auto LoadLogged(std::string_view rawPath, const Words &words, Load load) -> decltype(load(std::string())) {
    std::string path(rawPath);
    if (!IsBuiltInPath(path)) {
        path = RootPath(path);
        if (io::FileType(path) != io::FILETYPE_FILE) {
            sys::LogLine(words.missing + path);
            return nullptr;
        }
        sys::LogLine(words.found + path);
    }
    auto object = load(path);
    if (object) {
        sys::LogLine(words.loaded);
    } else {
        sys::LogLine(words.failed + path);
    }
    return object;
}

} // namespace

gfx::ImageRef LoadMyImage(std::string_view path) {
    return LoadLogged(path, kImageWords, [](const std::string &p) { return gfx::LoadImage(p, kPictureFlags); });
}

gfx::PixmapRef LoadMyPixmapPNG(std::string_view path) {
    return LoadLogged(path, kPixmapWords, [](const std::string &p) { return gfx::LoadPixmap(p); });
}

audio::SoundRef LoadMySound(std::string_view path, int flags) {
    return LoadLogged(path, kSoundWords, [flags](const std::string &p) { return audio::LoadSound(p, flags); });
}

gfx::ImageRef LoadMyAnimImage(std::string_view path, int cellWidth, int cellHeight, int first, int count) {
    return LoadLogged(path, kAnimWords, [&](const std::string &p) {
        return gfx::LoadAnimImage(p, cellWidth, cellHeight, first, count, kPictureFlags);
    });
}

gfx::FontRef LoadMyImageFont(std::string_view path, int size, int /*style*/) {
    return LoadLogged(path, kFontWords, [size](const std::string &p) { return gfx::LoadImageFont(p, size); });
}
