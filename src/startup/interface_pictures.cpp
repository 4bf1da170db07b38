/*
 * Loads pictures into shared globals in three independent steps: gauges and tyres, the race lights
 * and car highlight, and the career screens. The first step also reads two tuning values and the
 * car data, moves the loading mark to 70 and then 80, and ends by handing the same StartupRun to
 * the background loader. A picture whose file is missing leaves its reference empty, so the code
 * that sets image handles tests the reference first.
 */
#include <string>

#include "career/season/hub_gadgets.h"
#include "career/season/team_drawing.h"
#include "config/config_reader.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "config/tuning.h"
#include "race/draw/draw_pictures.h"
#include "race/hud/race_panels.h"
#include "startup/startup_phases.h"

namespace {

// Joins the path straight onto gAppLoc, so the folder text must already end with its separator.
gfx::ImageRef FromInstall(const char *path) {
    return LoadMyImage(gAppLoc + path);
}

} // namespace

void LoadInterfaceAndBackgrounds(const StartupRun &run) {
    // Passed relative: the loader takes them from the install folder all the same.
    img_Fuel = LoadMyImage("Media\\Interface\\Fuel.png");
    img_FuelLarge = LoadMyImage("Media\\Interface\\Fuel_Large.png");
    img_Damage = LoadMyImage("Media\\Interface\\Damage.png");
    img_TyreSmall_Soft = LoadMyImage("Media\\Interface\\TyreSmall_Dry.png");
    img_TyreSmall_Hard = LoadMyImage("Media\\Interface\\TyreSmall_Hard.png");
    img_TyreSmall_Wet = LoadMyImage("Media\\Interface\\TyreSmall_Wet.png");
    img_TyreSoft = FromInstall("Media\\Interface\\Tyre_Dry.png");
    img_TyreHard = FromInstall("Media\\Interface\\Tyre_Hard.png");
    img_TyreWet = FromInstall("Media\\Interface\\Tyre_Wet.png");
    img_TyreTread = FromInstall("Media\\Interface\\Tyre_Tread.png");
    img_Speedo = FromInstall("Media\\Interface\\Speedo.png");
    img_Kers = FromInstall("Media\\Interface\\KERS.png");
    if (img_Kers) {
        // From here on a drawing position means the picture's centre; an empty reference has no
        // handle to move, hence the test.
        gfx::MidHandleImage(img_Kers);
    }
    img_Needle = FromInstall("Media\\Interface\\Needle.png");
    if (img_Needle) {
        gfx::SetImageHandle(img_Needle, 15, 33);
    }
    // Cells of 38 x 38 are numbered from 0, so the nine frames are 0 to 8.
    img_SpeedBlocks = LoadMyAnimImage(gAppLoc + "Media\\Interface\\SpeedBlocks.png", 38, 38, 0, 9);
    speedalpha.fill(0.0f);
    LoadingMark(70);

    const std::string tuning = run.dataLoc + "Settings/Engine.ini";
    CQUALIFYING_TIME = LoadVariable(tuning, "qualifyingtime", 10000, 1800000);
    // The cast drops the fraction: a setting of 0.9 counts as 0.
    CSOUND_F1ENGINE = static_cast<int>(LoadVariable(tuning, "sound_f1engine", 0, 1));
    LoadCarIni(run.dataLoc);
    LoadingMark(80);

    // The launcher's set-up chose the same colour; set again so nothing before can change it.
    gfx::SetMaskColour(255, 0, 255);
    LoadScreenBackgrounds(run);
}

void LoadRaceDisplayPictures() {
    imgLights = LoadMyAnimImage(gAppLoc + "Media\\Interface\\Lights2.png", 240, 112, 0, 6);
    img_HiLite = FromInstall("Media\\Cars\\HiLite.png");
    if (img_HiLite) {
        gfx::MidHandleImage(img_HiLite);
    }
}

void LoadCareerPictures() {
    imgRelationsBoss = FromInstall("Media\\Relations\\Rel_Boss.png");
    imgRelationsPitCrew = FromInstall("Media\\Relations\\Rel_PitCrew.png");
    imgRelationsFans = FromInstall("Media\\Relations\\Rel_Fans.png");
    imgRelationsFriends = FromInstall("Media\\Relations\\Rel_Friends.png");
    imgCash = FromInstall("Media\\Interface\\Cash.png");
    // Has to be loaded before the next assignment, which copies this reference as it stands at
    // that moment.
    imgStar = FromInstall("Media\\Interface\\Star.png");
    // The lap-record star of the race HUD is the same picture.
    img_RecordStar = imgStar;
    imgStarLarge = FromInstall("Media\\Interface\\Star_Large.png");
    imgSmiley_1 = FromInstall("Media\\Interface\\Smiley_1.png");
    imgSmiley_2 = FromInstall("Media\\Interface\\Smiley_2.png");
    imgSmiley_3 = FromInstall("Media\\Interface\\Smiley_3.png");
}
