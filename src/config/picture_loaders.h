#pragma once
// The picture and pixmap loaders, apart from the sound and font ones because model code (team
// rows, the tile set) keeps pictures and must build without the rest of the media layer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image_handle.h"
#include "platform/pixmap.h"

// A one-frame picture, masked (files without alpha lose their mask-colour pixels) and filtered.
gfx::ImageRef LoadMyImage(std::string_view path);
// The same, logged the same, for a picture that may go long undrawn: its pixels are decoded when
// it is first drawn, not kept from now on.
gfx::ImageRef LoadMyImageOnDemand(std::string_view path);
gfx::PixmapRef LoadMyPixmapPNG(std::string_view path);

// A pixmap file read as something else (`read` gets the path as found on disk): logged exactly
// like LoadMyPixmapPNG.
template <typename T>
std::shared_ptr<T> LoadMyPixmapAs(std::string_view path,
                                  const std::function<std::shared_ptr<T>(const std::string &)> &read);
bool LogPixmapLoad(std::string_view path, const std::function<bool(const std::string &)> &read);

template <typename T>
std::shared_ptr<T> LoadMyPixmapAs(std::string_view path,
                                  const std::function<std::shared_ptr<T>(const std::string &)> &read) {
    std::shared_ptr<T> result;
    LogPixmapLoad(path, [&](const std::string &found) {
        result = read(found);
        return result != nullptr;
    });
    return result;
}

// The path the loaders above open for `path` (built-in names as they are), so work done ahead
// can be filed under the name the loader will ask for.
std::string LoaderPath(std::string_view path);
