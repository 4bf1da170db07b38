#pragma once
// The track editor's menu screen "screen_editor": save, list, load and delete the player's
// tracks, a background picture under the track, and leaving the editor.

int SetUpScreen_Editor();
int UpdateLoadTrackTable();
int EditorSaveTrack();
int EditorLoadTrack();
int EditorDeleteTrack();
// 1 when the player chose to leave (the race loop then ends), else 0.
int EditorExit();
int EditorMap();
