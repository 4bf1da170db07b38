#include <string>

#include "career/season/hub_gadgets.h"
#include "casino/casino_screens.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "frontend/front_gadgets.h"
#include "startup/startup_phases.h"

namespace {

struct Background {
    gfx::ImageRef *picture;
    const char *path;
};

const Background kFrontEnd[] = {
    {&img_Bg_Home, "Media/Backgrounds/bg_home.jpg"},     {&img_Bg_Finances, "Media/Backgrounds/bg_finances.jpg"},
    {&img_Bg_Tracks, "Media/Backgrounds/bg_tracks.jpg"}, {&img_Bg_Teams, "Media/Backgrounds/bg_teams.jpg"},
    {&img_Bg_News, "Media\\Interface\\News.png"},
};

const Background kCasinoHub = {&imgBg_Casino, "Media/Backgrounds/bg_casino.jpg"};

const Background kCasinoTables[] = {
    {&imgBg_Felt, "Media/Backgrounds/bg_felt.png"},
    {&imgBg_FeltBlue, "Media/Backgrounds/bg_feltblue.png"},
    {&imgBg_SlotMachine, "Media/Backgrounds/bg_machine.png"},
    {&imgBg_SlotMachineMini, "Media/Backgrounds/bg_minimachine.png"},
};

// Each of these shows on one screen only, none on the start screen, so their pixels are decoded
// when that screen is first drawn rather than kept from the start.
void FirstAttempt(const Background &background, const std::string &root) {
    *background.picture = LoadMyImageOnDemand(root + background.path);
}

// A background the mod folder did not give comes from the install folder; without a mod the
// same file is asked for again.
void SecondAttempt(const Background &background) {
    if (!*background.picture) {
        *background.picture = LoadMyImageOnDemand(gAppLoc + background.path);
    }
}

} // namespace

std::vector<sys::AheadItem> BackgroundAheadItems(const StartupRun &run) {
    std::vector<sys::AheadItem> items;
    items.push_back(gfx::PixmapAhead(LoaderPath("incbin::Inc/bg.jpg")));
    auto add = [&](const Background &background) {
        items.push_back(gfx::PixmapCheckAhead(LoaderPath(run.dataLoc + background.path)));
        if (run.dataLoc != gAppLoc)
            items.push_back(gfx::PixmapCheckAhead(LoaderPath(gAppLoc + background.path)));
    };
    for (const Background &background : kFrontEnd)
        add(background);
    add(kCasinoHub);
    for (const Background &background : kCasinoTables)
        add(background);
    return items;
}

void LoadScreenBackgrounds(const StartupRun &run) {
    img_Bg = LoadMyImage("incbin::Inc/bg.jpg");
    for (const Background &background : kFrontEnd) {
        FirstAttempt(background, run.dataLoc);
    }
    for (const Background &background : kFrontEnd) {
        SecondAttempt(background);
    }
    FirstAttempt(kCasinoHub, run.dataLoc);
    for (const Background &background : kCasinoTables) {
        FirstAttempt(background, run.dataLoc);
    }
    SecondAttempt(kCasinoHub);
}

void RetryCasinoBackgrounds() {
    for (const Background &background : kCasinoTables) {
        SecondAttempt(background);
    }
}
