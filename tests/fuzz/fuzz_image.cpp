// PNG, JPEG and BMP pictures, told apart by their content as the game does.
#include "fuzz_target.h"
#include "platform/pixmap.h"

KV_FUZZ_TARGET(fuzz_image) {
    gfx::DecodePixmap(data, size);
    return 0;
}
