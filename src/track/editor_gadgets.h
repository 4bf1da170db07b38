/*
 * Holds the menu's gadgets as one list macro that applies another macro to each row. Here the list
 * is expanded to declare the references; editor_gadgets.cpp expands the same list to define them
 * and again in BindTrackEditorMenu to bind them. Binding has to run before the editor's screen
 * code can reach a gadget through its reference.
 */
#pragma once
// The track editor's menu: the tool buttons, the load, save, continue, exit and help panels and
// the track-map picture field. Bound once at start-up and never rebound.
#include "zel/gadget_binding.h"

// Each row gives the gadget's type, the reference's name and its path: a panel alone, as in
// pan_editorloadtrack, or panel and gadget joined by a slash. The panel part matters, since
// pan_editorsavetrack and pan_editortrackmap both hold a txt_name. A new row takes part in all
// three expansions; each line but the last must end in its backslash.
#define EDITOR_MENU_GADGETS(X)                                                                                         \
    X(zel_TButton, btn_Editor_ControlsBase, "pan_editorcontrols/btn_base")                                             \
    X(zel_TButton, btn_Editor_ControlsTrack, "pan_editorcontrols/btn_track")                                           \
    X(zel_TButton, btn_Editor_ControlsObjects, "pan_editorcontrols/btn_objects")                                       \
    X(zel_TButton, btn_Editor_ControlsCheckPoints, "pan_editorcontrols/btn_checkp")                                    \
    X(zel_TButton, btn_Editor_ControlsRacingLine, "pan_editorcontrols/btn_racing")                                     \
    X(zel_TButton, btn_Editor_ControlsPitLane, "pan_editorcontrols/btn_pit")                                           \
    X(zel_TButton, btn_Editor_ControlsWalls, "pan_editorcontrols/btn_walls")                                           \
    X(zel_TPanel, pan_Editor_LoadTrack, "pan_editorloadtrack")                                                         \
    X(zel_TTable, tbl_Editor_LoadTrack, "pan_editorloadtrack/tbl_load")                                                \
    X(zel_TButton, btn_Editor_LoadTrack, "pan_editorloadtrack/btn_loadtrack")                                          \
    X(zel_TButton, btn_Editor_DeleteTrack, "pan_editorloadtrack/btn_deletetrack")                                      \
    X(zel_TTextField, txt_Editor_TrackName, "pan_editorsavetrack/txt_name")                                            \
    X(zel_TButton, btn_Editor_SaveTrack, "pan_editorsavetrack/btn_savetrack")                                          \
    X(zel_TButton, btn_Editor_Continue, "pan_editorcontinue/btn_continue")                                             \
    X(zel_TButton, btn_Editor_Exit, "pan_editorexit/btn_exit")                                                         \
    X(zel_TButton, btn_Editor_Help, "pan_editorhelp/btn_help")                                                         \
    X(zel_TTextField, txt_Editor_TrackMap, "pan_editortrackmap/txt_name")                                              \
    X(zel_TCheckBox, chk_Editor_TrackMap, "pan_editortrackmap/chk_map")

EDITOR_MENU_GADGETS(ZEL_DECLARE_GADGET)

// The menu's references; the track-map field starts with the first track picture's name.
void BindTrackEditorMenu();
