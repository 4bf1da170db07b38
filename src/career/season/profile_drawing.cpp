/*
 * Paints the pictures and star rows of the profile and relationship screens from shared globals
 * that other code fills before a repaint. Flags and pictures go through DrawFramed with the canvas
 * they belong to, while relationship portraits have a fixed 50 by 50 size and need none. The star
 * rows read the relationship values at each draw, so a changed value shows at the next repaint. A
 * picture that is not loaded is skipped.
 */
#include "career/season/profile_drawing.h"

#include "career/season/hub_gadgets.h"
#include "career/season/team_drawing.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "locale/locale.h"
#include "zel/gadgets/canvas.h"

gfx::ImageRef imgTeamProfileNat;
gfx::ImageRef imgDriverProfileFlag1;
gfx::ImageRef imgDriverProfileFlag2;
gfx::ImageRef imgTrackProfileFlag;
gfx::ImageRef imgTrackProfile;

namespace {

int DrawPortrait(const gfx::ImageRef &image) {
    ResetDrawing(255, 255, 255, 1.0f);
    if (image) {
        gfx::DrawImageRect(image, 0, 0, 50, 50);
    }
    return 0;
}

// Ten dark stars are laid 28 apart first and the lit ones are painted over them from the left. A
// relation of 47 lights four, at x 0, 28, 56 and 84.
int DrawStarRow(int relation) {
    ResetDrawing(255, 255, 255, 1.0f);
    if (!imgStarLarge) {
        return 0;
    }
    gfx::SetColour(64, 64, 64);
    for (int i = 0; i < 10; ++i) {
        gfx::DrawImage(imgStarLarge, static_cast<float>(28 * i), 0);
    }
    // The dark tint would otherwise carry over to the lit stars.
    gfx::SetColour(255, 255, 255);
    const int lit = RelationStarsLit(relation);
    for (int i = 0; i < lit; ++i) {
        gfx::DrawImage(imgStarLarge, static_cast<float>(28 * i), 0);
    }
    return 0;
}

} // namespace

int RelationStarsLit(int relation) {
    // Whole division drops the rest, so 39 lights three stars and anything below 10 none.
    const int lit = relation / 10;
    return lit < 0 ? 0 : (lit > 10 ? 10 : lit);
}

int DrawDriverProfileFlag1() {
    return DrawFramed(imgDriverProfileFlag1, can_DriverNationality1);
}
int DrawDriverProfileFlag2() {
    return DrawFramed(imgDriverProfileFlag2, can_DriverNationality2);
}
int DrawTeamProfileNat() {
    return DrawFramed(imgTeamProfileNat, can_TeamProfileNat);
}
int DrawTrackProfileFlag() {
    return DrawFramed(imgTrackProfileFlag, can_TrackProfile_Flag);
}
int DrawTrackProfileImg() {
    return DrawFramed(imgTrackProfile, can_TrackProfile_Track);
}

int DrawTeamProfileImg() {
    DrawFramed(imgTeamProfile, can_TeamProfileImg);
    // The captions go over the picture at y 40, 80 and 120, and are drawn even when the picture is
    // absent.
    if (fnt_Small) {
        const char *const keys[] = {"Handling", "Acceleration", "Speed"};
        for (int i = 0; i < 3; ++i) {
            fnt_Small->Draw(GetLocaleText(keys[i]), 10, static_cast<float>(40 * (i + 1)), 0, 1, 1.0f);
        }
    }
    return 0;
}

int DrawRelationsBoss() {
    return DrawPortrait(imgRelationsBoss);
}
int DrawRelationsPitCrew() {
    return DrawPortrait(imgRelationsPitCrew);
}
int DrawRelationsFans() {
    return DrawPortrait(imgRelationsFans);
}
int DrawRelationsFriends() {
    return DrawPortrait(imgRelationsFriends);
}
int DrawRelationsBossStars() {
    return DrawStarRow(gRelBoss);
}
int DrawRelationsPitCrewStars() {
    return DrawStarRow(gRelPitCrew);
}
int DrawRelationsFansStars() {
    return DrawStarRow(gRelFans);
}
int DrawRelationsFriendsStars() {
    return DrawStarRow(gRelFriends);
}
