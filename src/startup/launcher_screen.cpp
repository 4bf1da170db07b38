/*
 * Opens the small launcher window, binds the skin's gadgets and fills the lists from the language
 * file, the display modes and the saved settings. The steps depend on their order: SetUpLanguage
 * loads the skin the gadgets come from, and the gadgets are checked before their first use. Item
 * positions carry meaning afterwards, because the settings writer uses them as indexes or stores
 * them as values. SetUpLauncher returns kGoOn to continue, or 1 when gadgets are missing.
 */
#include "startup/launcher_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/config_reader.h"
#include "config/folders.h"
#include "config/launcher.h"
#include "config/launcher_lists.h"
#include "config/resource_loaders.h"
#include "config/user_folder.h"
#include "locale/languages.h"
#include "locale/locale.h"
#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "startup/startup_phases.h"
#include "zel/gadget.h"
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

// Every launcher gadget is used without a test afterwards, so one the skin lacks (or holds
// as another kind) is collected here and ends the start with its path named.
class GadgetBinder {
public:
    // The cast gives null both for a path that is not found and for a gadget of another type, so
    // one test covers both. Binding carries on after a failure, which lets a single message name
    // the whole set.
    template <class T> T *Bind(const std::string &path, const char *kind) {
        T *gadget = dynamic_cast<T *>(zel_GetGadget(path));
        if (gadget == nullptr) {
            missing_.push_back(path + " (" + kind + ")");
        }
        return gadget;
    }
    const std::vector<std::string> &Missing() const { return missing_; }

private:
    std::vector<std::string> missing_;
};

// The fraction is cut off by the cast, so whole-number settings such as fullscreen come back as 0
// or 1.
int ReadSetting(const char *key, float low, float high) {
    return static_cast<int>(LoadVariable(SettingsIniPath(), key, low, high));
}

// The returned 1 goes out through SetUpLauncher in place of kGoOn. The paths go into the log one
// by one and into a single message for the player.
int ReportMissingGadgets(const std::vector<std::string> &missing) {
    // The log is not switched on this early; a broken skin is worth a log of its own.
    if (!sys::LoggingOn()) {
        sys::SetLogging(true);
    }
    std::string message = "The launcher cannot start: the skin in " + gAppLoc + "Skin lacks";
    for (const std::string &path : missing) {
        sys::LogLine("Missing launcher gadget: " + path);
        message += "\n" + path;
    }
    sys::Notify(message, true);
    return 1;
}

// Offers sizes from 800 x 600 up, once each even if the display reports them at several depths.
// For example, 640 x 480, 800 x 600, 800 x 600 and 1024 x 768 give items 0 and 1; a saved 1024 x
// 768 selects item 1, and a saved size that is not offered selects item 0.
void FillResolutions(int savedWidth, int savedHeight) {
    // Holds the item number of the last mode added, so it starts at -1 and skipped modes leave it
    // alone.
    int counter = -1;
    int chosen = 0;
    std::vector<gfx::DisplayMode> modes = gfx::DisplayModes();
    // Filtering comes before the cap so that low-depth modes do not use up its places.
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
        // Must stay paired with AddItem above: WriteIniWith looks up the selected item number in
        // this list.
        TMyGfxModes::Create(mode.width, mode.height);
        if (mode.width == savedWidth && mode.height == savedHeight) {
            chosen = counter;
        }
    }
    cmb_Res->SelectItem(chosen);
}

} // namespace

int SetUpLauncher() {
    gfx::OpenDisplay(kLauncherWidth, kLauncherHeight, false, 60);
    SetUpLanguage();
    input::HideMouse();
    gfx::SetColour(255, 255, 255);
    gfx::SetBlend(gfx::ALPHABLEND);
    imgKRVN = LoadMyImage(gAppLoc + "Skin/Graphics/Buttons/LogoKRVN_Small.png");

    GadgetBinder binder;
    btn_ok = binder.Bind<zel_TButton>("pan_settings/btn_ok", "button");
    cmb_Language = binder.Bind<zel_TComboBox>("pan_settings/cmb_language", "combobox");
    cmb_Screen = binder.Bind<zel_TComboBox>("pan_settings/cmb_screen", "combobox");
    lbl_Detail = binder.Bind<zel_TLabel>("pan_settings/lbl_detail", "label");
    cmb_Detail = binder.Bind<zel_TComboBox>("pan_settings/cmb_detail", "combobox");
    cmb_Mod = binder.Bind<zel_TComboBox>("pan_settings/cmb_mod", "combobox");
    cmb_Res = binder.Bind<zel_TComboBox>("pan_settings/cmb_res", "combobox");
    lbl_Joypad = binder.Bind<zel_TLabel>("pan_settings/lbl_joypad", "label");
    // Tested after the last binding and before the first gadget is used, since the code below
    // follows the pointers without checks.
    if (!binder.Missing().empty()) {
        return ReportMissingGadgets(binder.Missing());
    }

    // The list shows language names, but the code is found again by position, so items must be
    // added in the order of this vector.
    locales = GetAvailableLocales();
    for (const std::string &code : locales) {
        cmb_Language->AddItem(GetLanguage(code, 1), 0);
    }
    // Window is item 0 and full screen item 1, matching the fullscreen values read below and
    // written back later.
    cmb_Screen->AddItem(GetLocaleText("Window"), 0);
    cmb_Screen->AddItem(GetLocaleText("Full Screen"), 0);
    const int lowDetail = ReadSetting("lowdetail", 0, 1);
    // The caption stays the same in every language: a label shows its text as given.
    lbl_Detail->SetText("Gfx");
    // The order again matches the stored number: lowdetail 0 selects High and 1 selects Low.
    cmb_Detail->AddItem(GetLocaleText("High"), 0);
    cmb_Detail->AddItem(GetLocaleText("Low"), 0);
    cmb_Detail->SelectItem(lowDetail);
    UpdateModCombo();
    const int savedWidth = ReadSetting("screenW", 800, 999999);
    const int savedHeight = ReadSetting("screenH", 600, 999999);
    FillResolutions(savedWidth, savedHeight);
    cmb_Language->SelectItem(GetLanguageNum(LoadVariableString(SettingsIniPath(), "language")));
    cmb_Screen->SelectItem(ReadSetting("fullscreen", 0, 1));
    // These three have no gadget; they are kept in globals so that the next settings write puts
    // the same values back.
    gDebugMode = ReadSetting("debug", 0, 1);
    gFreeSound = ReadSetting("freesound", 0, 1);
    gSaveRaceReport = ReadSetting("saveracereport", 0, 1);
    return kGoOn;
}
