#include "config/picture_loaders.h"

#include "config/logged_load.h"

using namespace resource_loading;

gfx::ImageRef LoadMyImage(std::string_view path) {
    return LoadLogged(path, kImageWords, [](const std::string &p) { return gfx::LoadPicture(p); });
}

gfx::PixmapRef LoadMyPixmapPNG(std::string_view path) {
    return LoadLogged(path, kPixmapWords, [](const std::string &p) { return gfx::LoadPixmap(p); });
}
