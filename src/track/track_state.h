#pragma once
// The track's run state back to program start: no track object, no session weather, the tile
// palette's page and choice and the view origin at zero, the editor menu's references nulled.
void ResetTrackState();
