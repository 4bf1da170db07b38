/*
 * Sends every picture and pixmap load through LoadLogged, which settles the path, writes the log
 * and answers null on failure; the loaders differ only in their words and decoding call.
 */
#include "config/picture_loaders.h"

#include "config/logged_load.h"

using namespace resource_loading;

gfx::ImageRef LoadMyImage(std::string_view path) {
    return LoadLogged(path, kImageWords, [](const std::string &p) { return gfx::LoadPicture(p); });
}

gfx::ImageRef LoadMyImageOnDemand(std::string_view path) {
    return LoadLogged(path, kImageWords, [](const std::string &p) { return gfx::LoadPictureOnDemand(p); });
}

gfx::PixmapRef LoadMyPixmapPNG(std::string_view path) {
    return LoadLogged(path, kPixmapWords, [](const std::string &p) { return gfx::LoadPixmap(p); });
}

bool LogPixmapLoad(std::string_view path, const std::function<bool(const std::string &)> &read) {
    struct Loaded {};
    // LoadLogged reports on whatever the loader answers; any non-null pointer means loaded.
    const auto answer = LoadLogged(
        path, kPixmapWords, [&](const std::string &p) { return read(p) ? std::make_shared<Loaded>() : nullptr; });
    return answer != nullptr;
}

// Has to settle the path just as LoadLogged does, or work filed under this name would not be
// found.
std::string LoaderPath(std::string_view path) {
    return IsBuiltInPath(path) ? std::string(path) : RootPath(path);
}
