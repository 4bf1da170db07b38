#pragma once
// The career screens' canvas drawings: team, driver and track pictures in their grey frames,
// the team rating stars and the relationship rows. Each draws in its canvas's coordinates and
// returns 0. The pictures and values are set by the screens that show a team, driver or track.
#include "career/season/relationships.h"
#include "career/season/team_drawing.h"
#include "platform/graphics.h"

class zel_TCanvas;

// The nation flag of the team on show (its picture and ratings are the front end's).
extern gfx::ImageRef imgTeamProfileNat;
// Flags of the drivers of the two driver-profile panels.
extern gfx::ImageRef imgDriverProfileFlag1;
extern gfx::ImageRef imgDriverProfileFlag2;
// The viewed track's nation flag and picture.
extern gfx::ImageRef imgTrackProfileFlag;
extern gfx::ImageRef imgTrackProfile;

int DrawDriverProfileFlag1();
int DrawDriverProfileFlag2();
int DrawTeamProfileImg();
int DrawTeamProfileNat();
int DrawTrackProfileFlag();
int DrawTrackProfileImg();
int DrawRelationsBoss();
int DrawRelationsPitCrew();
int DrawRelationsFans();
int DrawRelationsFriends();
int DrawRelationsBossStars();
int DrawRelationsPitCrewStars();
int DrawRelationsFansStars();
int DrawRelationsFriendsStars();

// How many of the ten relationship stars are lit.
int RelationStarsLit(int relation);
