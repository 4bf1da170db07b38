#pragma once
// The track editor's mouse editing, one call per update step in CMODE_EDITOR.
class TTrack;

// Mouse world position: the pointer plus the view's scroll offsets, truncated toward zero.
void EditorMouseWorld(int &wx, int &wy);
// Cells covered by a tile of editor level 1 or 2 (picture size / tilesize, truncated; an id
// without a picture gives 1 x 1). Values below 1 are left for the caller to raise.
void TileFootprint(const TTrack &t, int editLevel, int tileId, int &w, int &h);
// After the palette took its clicks: edits the track at the current level with the clicks and
// keys of this step. On levels 1 to 3 the palette column (x >= screenW - 64) is left alone and
// its clicks discarded.
void EditorEditStep(TTrack &t);
