/*
 * Lists the dialogs' gadgets once, as macros that take another macro X and apply it to each row.
 * Expanding a list with different macros declares, defines, binds and nulls the same set of
 * globals, so these steps cannot drift apart. Bound lists carry three values per row, while lists
 * of gadgets created in code carry two, having no path to look up. The functions declared below
 * fill and clear the globals, and code that runs before binding must expect null pointers.
 */
#pragma once
// The options screen, the modal message box and the help viewer. Bound once at start-up and
// never rebound.
#include "zel/gadget_binding.h"

// Each row gives the gadget's type, the name of the global and the path it is looked up by. The
// path cannot be worked out from the name: lbl_Options_Laps is found at "pan_options/lbl_lap", so
// both must be kept in step with the interface by hand. A new row is picked up by the declaration,
// definition, binding and reset without further edits. Each row but the last needs its closing
// backslash, or the list ends early.
#define OPTIONS_SCREEN_GADGETS(X)                                                                                      \
    X(zel_TPanel, pan_Options_Nav, "pan_options_nav")                                                                  \
    X(zel_TLabel, lbl_Options_Title, "pan_options_title/lbl_title")                                                    \
    X(zel_TSlider, sld_Options_Laps, "pan_options/sld_laps")                                                           \
    X(zel_TSlider, sld_Options_View, "pan_options/sld_view")                                                           \
    X(zel_TLabel, lbl_Options_Laps, "pan_options/lbl_lap")                                                             \
    X(zel_TLabel, lbl_Options_View, "pan_options/lbl_view")                                                            \
    X(zel_TCheckBox, chk_Options_Radio, "pan_options/chk_radio")                                                       \
    X(zel_TCheckBox, chk_Options_Map, "pan_options/chk_map")                                                           \
    X(zel_TCheckBox, chk_Options_Fuel, "pan_options/chk_fuel")                                                         \
    X(zel_TCheckBox, chk_Options_Damage, "pan_options/chk_damage")                                                     \
    X(zel_TCheckBox, chk_Options_Tyres, "pan_options/chk_tyres")                                                       \
    X(zel_TCheckBox, chk_Options_Speedo, "pan_options/chk_speedo")                                                     \
    X(zel_TCheckBox, chk_Options_Kers, "pan_options/chk_kers")                                                         \
    X(zel_TCheckBox, chk_Options_FullScreen, "pan_options/chk_fullscreen")                                             \
    X(zel_TSlider, sld_Options_SoundFX, "pan_options/sld_volumefx")                                                    \
    X(zel_TSlider, sld_Options_Music, "pan_options/sld_volumemusic")                                                   \
    X(zel_TLabel, lbl_Options_SoundFX, "pan_options/lbl_volumefx")                                                     \
    X(zel_TLabel, lbl_Options_Music, "pan_options/lbl_volumemusic")                                                    \
    X(zel_TButton, btn_Options_Easy, "pan_options/btn_easy")                                                           \
    X(zel_TButton, btn_Options_Normal, "pan_options/btn_normal")                                                       \
    X(zel_TButton, btn_Options_Hard, "pan_options/btn_hard")                                                           \
    X(zel_TButton, btn_Options_Extreme, "pan_options/btn_extreme")                                                     \
    X(zel_TButton, btn_Options_Left, "pan_options/btn_left")                                                           \
    X(zel_TButton, btn_Options_Right, "pan_options/btn_right")                                                         \
    X(zel_TButton, btn_Options_Up, "pan_options/btn_up")                                                               \
    X(zel_TButton, btn_Options_Down, "pan_options/btn_down")                                                           \
    X(zel_TButton, btn_Options_Pause, "pan_options/btn_pause")                                                         \
    X(zel_TButton, btn_Options_Info, "pan_options/btn_info")                                                           \
    X(zel_TButton, btn_Options_Kers, "pan_options/btn_kers")

// These two buttons are created by BindOptionsScreen, which has to assign each of them itself;
// adding a row here declares and resets a pointer but creates nothing. The names matter beyond
// this dialog, because the help pages look buttons up by reference name: the tag
// "btn_Options_Cancel/" searches for btn_Options_Cancel. Renaming one means changing its tag too.
#define OPTIONS_SCREEN_MADE(X)                                                                                         \
    X(zel_TButton, btn_Options_Cancel)                                                                                 \
    X(zel_TButton, btn_Options_Proceed)

// The label, both buttons and the text field are looked up beneath pan_messageboxfore, while
// pan_messageboxback is a separate panel with no listed children. Paths are spelled as written
// here, including the capital in "lbl_Description".
#define MESSAGE_BOX_GADGETS(X)                                                                                         \
    X(zel_TPanel, pan_MessageBoxBack, "pan_messageboxback")                                                            \
    X(zel_TPanel, pan_MessageBoxFore, "pan_messageboxfore")                                                            \
    X(zel_TLabel, lbl_MessageBox_Description, "pan_messageboxfore/lbl_Description")                                    \
    X(zel_TButton, btn_MessageBox_Yes, "pan_messageboxfore/btn_yes")                                                   \
    X(zel_TButton, btn_MessageBox_No, "pan_messageboxfore/btn_no")                                                     \
    X(zel_TTextField, txt_MessageBox_Txt, "pan_messageboxfore/txt_field")

// The height of pan_HelpFore decides more than the canvas size: LoadHelp also derives the rows per
// page from it, so resizing the panel moves the page breaks. The page label is rewritten at each
// draw, and the previous and next buttons are dimmed by UpdateHelpButtons.
#define HELP_VIEWER_GADGETS(X)                                                                                         \
    X(zel_TPanel, pan_HelpFore, "pan_helpfore")                                                                        \
    X(zel_TLabel, lbl_Help_PageNo, "pan_helpfore/lbl_page")                                                            \
    X(zel_TButton, btn_Help_Prev, "pan_helpfore/btn_prev")                                                             \
    X(zel_TButton, btn_Help_Ok, "pan_helpfore/btn_ok")                                                                 \
    X(zel_TButton, btn_Help_Next, "pan_helpfore/btn_next")                                                             \
    X(zel_TButton, btn_Help_OnlineHelp, "pan_helpfore/btn_onlinehelp")

// The page the help viewer draws on, the size of its panel less the margins.
#define HELP_VIEWER_MADE(X) X(zel_TCanvas, can_Help)

// The same lists are expanded in dialog_gadgets.cpp with the defining macro, so a type changed in
// a row changes in both places at once.
OPTIONS_SCREEN_GADGETS(ZEL_DECLARE_GADGET)
OPTIONS_SCREEN_MADE(ZEL_DECLARE_GADGET)
MESSAGE_BOX_GADGETS(ZEL_DECLARE_GADGET)
HELP_VIEWER_GADGETS(ZEL_DECLARE_GADGET)
HELP_VIEWER_MADE(ZEL_DECLARE_GADGET)

// The options screen's references, its two navigation buttons, and the KERS box's caption.
void BindOptionsScreen();
// The message box's references, then the help viewer's and its page canvas.
void BindDialogs();

// Every global above back to its start value, and the help page emptied.
void ResetDialogsState();
