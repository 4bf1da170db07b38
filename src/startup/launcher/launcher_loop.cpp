#include "config/control_codes.h"
#include "config/folders.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_screen.h"
#include "startup/startup_phases.h"
#include "zel/event.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

namespace {

constexpr int kJoystickProbeMs = 1500;

void DrawLogoAndFlag() {
    if (imgKRVN) {
        gfx::DrawImage(imgKRVN, static_cast<float>(300 - gfx::ImageWidth(imgKRVN) / 2), 20);
    }
    // Placed from the list's position within its panel, as the launcher was laid out for.
    if (imgLang) {
        gfx::DrawImage(imgLang, cmb_Language->gX + cmb_Language->gW + 20, cmb_Language->gY - 12);
    }
}

} // namespace

int RunLauncher() {
    // The presets of the set-up posted selection events; none of them is the player's choice.
    while (zel_PollEvent() != 0) {
    }
    const int start = sys::Millisecs();
    int lastProbe = 0;
    for (int pass = 0;; ++pass) {
        gfx::Cls();
        zel_Refresh();
        DrawLogoAndFlag();
        NotifyLauncherFrame(pass);
        // Flip polls the devices once a frame; a second poll here would end a quick click's
        // hold before the toolkit had read it.
        CheckSettingsInput();
        const int elapsed = sys::Millisecs() - start;
        if (elapsed > lastProbe + kJoystickProbeMs) {
            lastProbe = elapsed;
            if (gJoyCount == 0) {
                gJoyCount = input::JoyCount();
            }
            lbl_Joypad->SetText(GetLocaleText(gJoyCount > 0 ? "JOYFOUND" : "JOYNOTFOUND"));
        }
        if (input::KeyHit(VKEY_RETURN) != 0) {
            ok = 1;
        }
        gfx::Flip(-1);
        if (pass == 0) {
            StartStockCopies();
        }
        if (input::KeyHit(VKEY_ESCAPE) != 0 || input::AppTerminate() || ok == 1) {
            break;
        }
    }
    WriteIni();
    if (ok == 0) {
        return 0;
    }
    if (cmb_Mod->SelectedItem() > 0) {
        gModLoc = gSaveloc + "Mods/" + cmb_Mod->SelectedText() + "/";
    }
    return kGoOn;
}
