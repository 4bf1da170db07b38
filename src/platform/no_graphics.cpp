// The picture calls of platform/image_handle.h for programs linked without the graphics part:
// the model runs headless, so it keeps no pictures, and it reads no BMP (SDL's reader).
#include "platform/image_handle.h"
#include "platform/image_point.h"
#include "platform/pixmap_bmp.h"

namespace gfx {

ImageRef LoadPicture(std::string_view) {
    return nullptr;
}

ImageRef LoadPictureOnDemand(std::string_view) {
    return nullptr;
}

void SetImageHandle(const ImageRef &, float, float) {}

int ImageWidth(const ImageRef &) {
    return 0;
}

int ImageHeight(const ImageRef &) {
    return 0;
}

PixmapRef DecodeBmp(const unsigned char *, size_t) {
    return nullptr;
}

} // namespace gfx
