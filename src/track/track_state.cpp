/*
 * Puts the globals and statics that outlive a single track back to their starting values.
 */
#include "track/track_state.h"

#include "track/editor_gadgets.h"
#include "track/tile_set.h"
#include "track/track.h"

void ResetTrackState() {
    track.reset();
    TTrack::weather.reset();
    TTileSet::selectedtile = 0;
    TTileSet::tilesperpage = 0;
    EDITOR_MENU_GADGETS(ZEL_NULL_GADGET)
}
