#include "track/track_state.h"

#include "track/editor_gadgets.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/view_origin.h"

void ResetTrackState() {
    track.reset();
    TTrack::weather.reset();
    TTileSet::selectedtile = 0;
    TTileSet::tilesperpage = 0;
    originx = 0.0f;
    originy = 0.0f;
    EDITOR_MENU_GADGETS(ZEL_NULL_GADGET)
}
