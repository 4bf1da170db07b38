#pragma once
// The launcher: language and GUI set-up, its events, the settings file it writes and the mod
// list; the loop and the binding of its gadgets sit beside it in this folder.
#include <functional>
#include <string>

#include "config/hidden_settings.h"
#include "config/mod_choice.h"
#include "platform/graphics.h"

class zel_TGadget;
class zel_TComboBox;

// 1 once the player accepted the launcher (OK button or Enter).
extern int ok;
// The built-in TrueType file of every GUI font: "ARLRDBD.TTF", or "trebucbd.ttf" once a
// language other than "en" was met.
extern std::string fntname;
// The flag of the chosen language; empty when it did not load.
extern gfx::ImageRef imgLang;
// The launcher's gadgets, bound by start-up from "pan_settings".
extern zel_TGadget *btn_ok;
extern zel_TComboBox *cmb_Language;
extern zel_TComboBox *cmb_Screen;
extern zel_TComboBox *cmb_Detail;
extern zel_TComboBox *cmb_Res;

// What the launcher's lists have selected (-1: nothing).
struct LauncherChoices {
    int resolution = -1;
    int screen = 0;
    int language = 0;
    int detail = 0;
};

// The language code of the settings file when the loaded language file holds it; any other
// code, the empty one included, reads as "en" (and is written back so).
std::string ChosenLanguage();
// Loads the language file, picks the GUI font, loads the skin and its screens and shows
// "screen_settings". Returns 0.
int SetUpLanguage();
// Handles the launcher's GUI events of this frame: OK accepts; a picked language writes the
// settings and restarts the game in it. Returns 0 with the queue empty.
int CheckSettingsInput();
// Rewrites the settings file from the launcher's lists. Returns 0.
int WriteIni();
// The same from explicit choices: screenw and screenh are always written (the selected mode,
// else the size the settings file holds, else 800 x 600), through a temporary file.
int WriteIniWith(const LauncherChoices &choices);
// Forgets which unwritable settings files the player was told about, as at program start.
void ForgetToldSettingsFiles();
// "No", then every sub-folder of the user folder's "Mods/"; item 0 selected. Returns 0.
int UpdateModCombo();

// What a language change does once the settings are written; by default the game starts
// itself again and this process ends. Tests replace it.
void SetLauncherRestart(std::function<void()> restart);
