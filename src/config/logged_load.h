#pragma once
// Loading a file the game's way, shared by the picture, pixmap, sound and font loaders: a relative
// path is taken from the install folder, a missing file is logged and answered with null, and
// each load is logged before and after.
#include <string>
#include <string_view>

#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"

namespace resource_loading {

struct Words {
    const char *found;   // "Loading image: "
    const char *missing; // "WARNING! ... Cannot see image: "
    const char *loaded;  // "Image loaded"
    const char *failed;  // "ERROR! ... Image could not be loaded: "
};

inline const Words kImageWords = {"Loading image: ", "WARNING! >>>>>>>>>>>> Cannot see image: ", "Image loaded",
                                  "ERROR! >>>>>>>>>>>>>> Image could not be loaded: "};
inline const Words kPixmapWords = {"Loading pixmap: ", "WARNING! >>>>>>>>>>>> Cannot see pixmap: ", "Pixmap loaded",
                                   "ERROR! >>>>>>>>>>>>>> Pixmap could not be loaded: "};
inline const Words kSoundWords = {"Loading sound: ", "WARNING! >>>>>>>>>>>> Cannot see sound: ", "Sound loaded",
                                  "ERROR! >>>>>>>>>>>>>> Sound could not be loaded: "};
inline const Words kAnimWords = {"Loading anim image: ", "WARNING! >>>>>>>>>>>> Cannot see anim image: ",
                                 "Anim Image loaded", "ERROR! >>>>>>>>>>>>>> Anim Image could not be loaded: "};
inline const Words kFontWords = {"Loading font: ", "WARNING! >>>>>>>>>>>> Cannot see font: ", "Font loaded",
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

} // namespace resource_loading
