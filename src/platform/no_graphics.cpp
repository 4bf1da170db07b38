// The picture calls of platform/image_handle.h for programs linked without the graphics part:
// the model runs headless, so it keeps no pictures.
#include "platform/image_handle.h"

namespace gfx {

ImageRef LoadPicture(std::string_view) {
    return nullptr;
}

ImageRef LoadPictureOnDemand(std::string_view) {
    return nullptr;
}

int ImageWidth(const ImageRef &) {
    return 0;
}

int ImageHeight(const ImageRef &) {
    return 0;
}

} // namespace gfx
