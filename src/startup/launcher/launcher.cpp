/*
 * Prepares the launcher's language, fonts and skin, then turns its GUI events into an accept flag
 * or a restart. SetUpLanguage has to run before the gadgets are bound, and events are recognised
 * by comparing their source with those bound pointers. A language pick travels through the
 * settings file: it is written, the restart hook runs, and the new process reads it back through
 * ChosenLanguage.
 */
#include "startup/launcher/launcher.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "config/config_reader.h"
#include "config/folders.h"
#include "config/key_value_file.h"
#include "config/resource_loaders.h"
#include "config/user_folder.h"
#include "locale/locale.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/log.h"
#include "startup/startup_phases.h"
#include "zel/event.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gui.h"
#include "zel/xml_loader.h"

int ok = 0;
std::string fntname = "ARLRDBD.TTF";
gfx::ImageRef imgLang;
zel_TGadget *btn_ok = nullptr;
zel_TComboBox *cmb_Language = nullptr;
zel_TComboBox *cmb_Screen = nullptr;
zel_TComboBox *cmb_Detail = nullptr;
zel_TComboBox *cmb_Res = nullptr;

namespace {

// Returns a reference to one shared function object, built at first use, so SetLauncherRestart can
// replace what a later language pick calls.
std::function<void()> &Restart() {
    static std::function<void()> restart = [] {
        // The new copy would find half-copied stock files missing and start copying again.
        FinishStockCopies();
        sys::RestartSelf();
        // Only reached when the new copy could not be started: the language still counts at
        // the next start, as the settings are written.
        std::exit(0);
    };
    return restart;
}

int Selected(const zel_TComboBox *box) {
    return box ? box->SelectedItem() : -1;
}

} // namespace

void SetLauncherRestart(std::function<void()> restart) {
    Restart() = std::move(restart);
}

// Needs the language file loaded first, as the codes come from it. The match is exact: with "en"
// and "de" on offer, both "fr" and "DE" give "en".
std::string ChosenLanguage() {
    const std::string language = LoadVariableString(SettingsIniPath(), "language");
    const std::vector<std::string> known = GetAvailableLocales();
    return std::find(known.begin(), known.end(), language) != known.end() ? language : std::string("en");
}

int SetUpLanguage() {
    LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
    const std::string language = ChosenLanguage();
    SetCurrentLocale(language);
    gfx::SetMaskColour(255, 0, 255);
    imgLang.reset();
    imgLang = LoadMyImage("Media/Nations/NationIm_" + GetLocaleText("Tag_NationId") + ".png");
    // The font name is not set back for "en"; a language change normally starts a new process,
    // which begins with the default again.
    if (language != "en") {
        fntname = "trebucbd.ttf";
    }
    sys::LogLine("Load Skin");
    zel_Initialise_XML();
    zel_LoadSkin(gAppLoc + "Skin");
    zel_AddFont("Default", fntname, 11);
    zel_AddFont("Small", fntname, 9);
    zel_AddFont("Medium", fntname, 16);
    zel_AddFont("Large", fntname, 24);
    zel_ParseGUI();
    zel_SetScreen(std::string("screen_settings"), 1);
    return 0;
}

int CheckSettingsInput() {
    while (zel_PollEvent() != 0) {
        if (zel_EventID() != EVENT_GADGETSELECT) {
            continue;
        }
        const zel_TGadget *source = zel_EventSource();
        // The test of source matters: a null source would otherwise equal a gadget pointer that is
        // not bound yet.
        if (source && source == btn_ok) {
            ok = 1;
        } else if (source && source == cmb_Language) {
            // The choice must be in the file before the restart, because the new process learns
            // the language from there.
            WriteIni();
            if (kv::IsHeldUnwritten(SettingsIniPath())) {
                // A fresh start would read the old file back; this run keeps the choice instead.
                continue;
            }
            // The events behind this one belong to a launcher that is going away.
            while (zel_PollEvent() != 0) {
            }
            Restart()();
            return 0;
        }
    }
    return 0;
}

// A list with nothing selected gives -1. Screen and detail turn that into 0, while resolution and
// language pass it on for WriteIniWith to resolve.
int WriteIni() {
    LauncherChoices choices;
    choices.resolution = Selected(cmb_Res);
    choices.screen = std::max(0, Selected(cmb_Screen));
    choices.language = Selected(cmb_Language);
    choices.detail = std::max(0, Selected(cmb_Detail));
    return WriteIniWith(choices);
}

int UpdateModCombo() {
    if (!cmb_Mod) {
        return 0;
    }
    cmb_Mod->ClearItems();
    cmb_Mod->AddItem(GetLocaleText("No"), 0);
    const std::string mods = gSaveloc + "Mods/";
    for (const std::string &name : io::ListDir(mods)) {
        if (name == "." || name == ".." || io::FileType(mods + name) != io::FILETYPE_DIR) {
            continue;
        }
        // The item text must stay the bare folder name, since the launcher loop builds the mod's
        // path from it. Item 0 stands for no mod, so the folders start at 1.
        cmb_Mod->AddItem(name, 0);
    }
    cmb_Mod->SelectItem(0);
    return 0;
}
