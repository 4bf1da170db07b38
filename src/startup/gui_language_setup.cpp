#include "startup/gui_language_setup.h"

#include <unistd.h>

#include <string>

#include "config/config_reader.h"
#include "config/display.h"
#include "config/folders.h"
#include "config/font_text.h"
#include "config/tuning.h"
#include "config/user_folder.h"
#include "locale/locale.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "startup/launcher/launcher.h"
#include "startup/startup_phases.h"
#include "zel/gadgets/image.h"
#include "zel/gui.h"
#include "zel/gui_setup.h"
#include "zel/panel.h"

float OpPanelAlpha = 0.8f;

namespace {

constexpr const char *kBackdropColour = "0B0E12";
constexpr float kBackdropAlpha = 0.6f;

// Pictures (the logo, flags) show their own colours; only the skin's frames take the tint.
void UntintPictures(zel_TGadget *parent) {
    for (zel_TGadget *child : parent->gChildren) {
        if (dynamic_cast<zel_TImage *>(child)) {
            child->HexColour("FFFFFF", 0, 0);
        }
        UntintPictures(child);
    }
}

bool FolderWritable(const std::string &folder) {
    return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

} // namespace

void SwitchLog(bool on) {
    if (!on) {
        sys::SetLogging(false);
        return;
    }
    const std::string path = sys::LogPath();
    if (!FolderWritable(io::ExtractDir(path))) {
        sys::SetLogPath(gSaveloc + io::StripDir(path));
    }
    sys::SetLogging(true);
    sys::LogLine("Logging started");
}

void ApplyGuiColours(const std::string &tuning) {
    CDEFCOL1 = LoadVariableString(tuning, "colpanel");
    CDEFCOL2 = LoadVariableString(tuning, "colbutton");
    CDEFCOL3 = LoadVariableString(tuning, "coltext");
    CDEFCOL4 = LoadVariableString(tuning, "col4");
    OpPanelAlpha = LoadVariable(tuning, "panalpha", 0, 1);
    zel_SetGuiColour(CDEFCOL1, CDEFCOL2, CDEFCOL3, OpPanelAlpha, CDEFCOL4);
    for (zel_TPanel *panel : zel_GUI::gPanels) {
        UntintPictures(panel);
    }
    // The pop-ups' backdrop darkens the screen and lets it show through, so the box in front,
    // in the panel colour, stands clearly apart from it.
    if (zel_TPanel *backdrop = zel_GetPanel("pan_messageboxback")) {
        backdrop->HexColour(kBackdropColour, 0, 0);
        backdrop->SetAlpha(kBackdropAlpha, 0, 0);
    }
}

void SetUpGuiFontsAndLanguage(const StartupRun &run) {
    const std::string tuning = run.dataLoc + "Settings/Engine.ini";
    // The GUI itself was built once by the launcher; only its pictures are loaded again.
    zel_LoadSkin(gAppLoc + "Skin");
    ApplyGuiColours(tuning);
    zel_SetGuiResolution(screenW, screenH);
    LoadingMark(10);
    // Asking makes the platform look for devices again; the launcher's count stays.
    input::JoyCount();
    input::HideMouse();
    gfx::SetBlend(gfx::ALPHABLEND);
    fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
    fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
    SwitchLog(gDebugMode == 1);
    LogHeldStartupLines();
    sys::LogLine("Load Language file");
    LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
    SetCurrentLocale(ChosenLanguage());
}
