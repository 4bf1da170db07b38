#include "startup/launcher/launcher_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/config_reader.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "config/user_folder.h"
#include "locale/languages.h"
#include "locale/locale.h"
#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "startup/gadget_check.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_lists.h"
#include "startup/startup_phases.h"
#include "zel/gadget.h"
#include "zel/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"

zel_TLabel *lbl_Detail = nullptr;
zel_TLabel *lbl_Joypad = nullptr;
gfx::ImageRef imgKRVN;

namespace {

constexpr int kLauncherWidth = 600;
constexpr int kLauncherHeight = 400;

constexpr size_t kMaxModes = 1024;

zel_TButton *gLauncherOk = nullptr;

int ReadSetting(const char *key, float low, float high) {
    return static_cast<int>(LoadVariable(SettingsIniPath(), key, low, high));
}

void FillResolutions(int savedWidth, int savedHeight) {
    int counter = -1;
    int chosen = 0;
    std::vector<gfx::DisplayMode> modes = gfx::DisplayModes();
    std::erase_if(modes, [](const gfx::DisplayMode &m) { return m.depth < 16; });
    if (modes.size() > kMaxModes) {
        modes.resize(kMaxModes);
    }
    for (const gfx::DisplayMode &mode : modes) {
        if (mode.width < 800 || mode.height < 600 || TMyGfxModes::OnListAlready(mode.width, mode.height) != 0) {
            continue;
        }
        cmb_Res->AddItem(std::to_string(mode.width) + " x " + std::to_string(mode.height), 0);
        ++counter;
        TMyGfxModes::Create(mode.width, mode.height);
        if (mode.width == savedWidth && mode.height == savedHeight) {
            chosen = counter;
        }
    }
    cmb_Res->SelectItem(chosen);
}

} // namespace

int SetUpLauncher() {
    // The launcher draws a few states; the game window builds the rest behind the splash.
    gfx::WarmUpLater(true);
    if (!gfx::OpenDisplay(kLauncherWidth, kLauncherHeight, false, 60)) {
        // Nothing can be shown or played without it; whoever started the game learns why, and a
        // failure status tells a script that it did not run.
        const std::string reason = gfx::DisplayProblem();
        sys::Notify("Korvane cannot open the display" + (reason.empty() ? std::string() : ": " + reason), true);
        return 1;
    }
    SetUpLanguage();
    input::HideMouse();
    gfx::SetColour(255, 255, 255);
    gfx::SetBlend(gfx::ALPHABLEND);
    imgKRVN = LoadMyImage(gAppLoc + "Skin/Graphics/Buttons/LogoKRVN_Small.png");

    // Every launcher gadget is used without a test afterwards: a skin that lacks one ends the
    // start with its path named.
    ClearGadgetBindings();
    // The accept flag's source is compared as a plain gadget; the binding keeps its own typed
    // reference, which outlives this function so that a toolkit reset can null it.
    BindGadget(gLauncherOk, "btn_ok", "pan_settings/btn_ok");
    btn_ok = gLauncherOk;
    BindGadget(cmb_Language, "cmb_Language", "pan_settings/cmb_language");
    BindGadget(cmb_Screen, "cmb_Screen", "pan_settings/cmb_screen");
    BindGadget(lbl_Detail, "lbl_Detail", "pan_settings/lbl_detail");
    BindGadget(cmb_Detail, "cmb_Detail", "pan_settings/cmb_detail");
    BindGadget(cmb_Mod, "cmb_Mod", "pan_settings/cmb_mod");
    BindGadget(cmb_Res, "cmb_Res", "pan_settings/cmb_res");
    BindGadget(lbl_Joypad, "lbl_Joypad", "pan_settings/lbl_joypad");
    if (const int status = CheckGadgetReferences(); status >= 0) {
        return status;
    }

    locales = GetAvailableLocales();
    for (const std::string &code : locales) {
        cmb_Language->AddItem(GetLanguage(code, 1), 0);
    }
    cmb_Screen->AddItem(GetLocaleText("Window"), 0);
    cmb_Screen->AddItem(GetLocaleText("Full Screen"), 0);
    const int lowDetail = ReadSetting("lowdetail", 0, 1);
    // The caption stays the same in every language: a label shows its text as given.
    lbl_Detail->SetText("Gfx");
    cmb_Detail->AddItem(GetLocaleText("High"), 0);
    cmb_Detail->AddItem(GetLocaleText("Low"), 0);
    cmb_Detail->SelectItem(lowDetail);
    UpdateModCombo();
    const int savedWidth = ReadSetting("screenW", 800, 999999);
    const int savedHeight = ReadSetting("screenH", 600, 999999);
    FillResolutions(savedWidth, savedHeight);
    cmb_Language->SelectItem(GetLanguageNum(ChosenLanguage()));
    cmb_Screen->SelectItem(ReadSetting("fullscreen", 0, 1));
    gDebugMode = ReadSetting("debug", 0, 1);
    gFreeSound = ReadSetting("freesound", 0, 1);
    gSaveRaceReport = ReadSetting("saveracereport", 0, 1);
    return kGoOn;
}
