#include "race/draw/draw_pictures.h"

gfx::ImageRef img_HiLite;

void ResetRaceDrawState() {
    img_HiLite.reset();
}
