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
#include "zel/gui.h"
#include "zel/gui_setup.h"

float OpPanelAlpha = 0.8f;

namespace {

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

void SetUpGuiFontsAndLanguage(const StartupRun &run) {
    const std::string tuning = run.dataLoc + "Settings/Engine.ini";
    CDEFCOL1 = LoadVariableString(tuning, "colpanel");
    CDEFCOL2 = LoadVariableString(tuning, "colbutton");
    CDEFCOL3 = LoadVariableString(tuning, "coltext");
    CDEFCOL4 = LoadVariableString(tuning, "col4");
    OpPanelAlpha = LoadVariable(tuning, "panalpha", 0, 1);
    // The GUI itself was built once by the launcher; only its pictures are loaded again.
    zel_LoadSkin(gAppLoc + "Skin");
    zel_SetGuiColour(CDEFCOL1, CDEFCOL2, CDEFCOL3, OpPanelAlpha, CDEFCOL4);
    zel_SetGuiResolution(screenW, screenH);
    LoadingMark(10);
    // Asking makes the platform look for devices again; the launcher's count stays.
    input::JoyCount();
    input::HideMouse();
    gfx::SetBlend(gfx::ALPHABLEND);
    fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
    fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
    SwitchLog(gDebugMode == 1);
    sys::LogLine("Load Language file");
    LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
    SetCurrentLocale(ChosenLanguage());
}
