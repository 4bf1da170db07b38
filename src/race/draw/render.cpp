/*
 * Chooses the parts of a frame by the track's mode and draws them from back to front, each over
 * the ones before. Without a track it only resets the drawing state, and even the messages are
 * left out.
 */
#include "race/draw/render.h"

#include "config/drawing_helpers.h"
#include "platform/graphics.h"
#include "race/draw/car_draw.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/minimap.h"
#include "race/draw/track_draw.h"
#include "track/track.h"

void Render(float tween) {
    ResetDrawing(255, 255, 255, 1.0f);
    if (!track) {
        return;
    }
    DrawHooks &hooks = GetDrawHooks();
    const int mode = track->mode;
    // Relies on the numeric order of the mode constants; a mode outside this range gets no track,
    // and one without a case below gets only the messages.
    if (mode >= CMODE_EDITOR && mode <= CMODE_EDITORMENU) {
        DrawTrack(tween);
    }
    switch (mode) {
    case CMODE_EDITOR:
        DrawMiniMap();
        break;
    case CMODE_EDITORMENU:
        gfx::SetScale(1.0f, 1.0f);
        gfx::SetRotation(0.0f);
        hooks.drawGui();
        break;
    case CMODE_DRIVING:
        // Before the cars, so that they cover the debris.
        DrawDebris();
        DrawAllCars(tween);
        DrawMiniMap();
        hooks.drawInfo();
        break;
    case CMODE_REPLAY:
        DrawAllCars(tween);
        hooks.drawReplayInfo();
        break;
    case CMODE_PAUSED:
        DrawAllCars(tween);
        DrawMiniMap();
        hooks.drawInfo();
        hooks.drawGui();
        break;
    case CMODE_PITSTOP:
        DrawAllCars(tween);
        DrawMiniMap();
        hooks.drawInfo();
        break;
    default:
        break;
    }
    hooks.drawMessages();
}
