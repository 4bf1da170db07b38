// The particles' pictures: loaded and handled by the drawing side, so the particles' motion runs
// without a display.
#include "car/surroundings/particle.h"

#include "config/folders.h"
#include "config/resource_loaders.h"
#include "platform/graphics.h"

int TParticle::SetUpParticleImage() {
    imgSpark = LoadMyImage(gAppLoc + "Media/Cars/Spark.png");
    if (imgSpark) {
        gfx::MidHandleImage(imgSpark);
    }
    imgSmoke = LoadMyImage(gAppLoc + "Media/Cars/Smoke.png");
    if (imgSmoke) {
        gfx::MidHandleImage(imgSmoke);
    }
    imgBits = LoadMyAnimImage(gAppLoc + "Media/Cars/Bits.png", 4, 4, 0, 4);
    return 0;
}
