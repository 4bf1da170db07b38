#pragma once
// The career screens' canvas drawings: team, driver and track pictures in their grey frames,
// the team rating stars and the relationship rows. Each draws in its canvas's coordinates and
// returns 0. The pictures and values are set by the screens that show a team, driver or track.
#include "platform/graphics.h"

class zel_TCanvas;

// The team on show (new-player, new-contract and team screens).
extern gfx::ImageRef imgTeamProfile;
extern gfx::ImageRef imgTeamProfileNat;
// Handling, acceleration and top speed of the team on show, each clamped to -10..5.
extern float NewPlayerTeamRating1;
extern float NewPlayerTeamRating2;
extern float NewPlayerTeamRating3;
// Flags of the drivers of the two driver-profile panels.
extern gfx::ImageRef imgDriverProfileFlag1;
extern gfx::ImageRef imgDriverProfileFlag2;
// The viewed track's nation flag and picture.
extern gfx::ImageRef imgTrackProfileFlag;
extern gfx::ImageRef imgTrackProfile;
// The four relationships, 0..100.
extern float gRelBoss;
extern float gRelPitCrew;
extern float gRelFans;
extern float gRelFriends;

int DrawNewPlayerTeamImg();
int DrawNewPlayerTeamRating1();
int DrawNewPlayerTeamRating2();
int DrawNewPlayerTeamRating3();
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

// How many stars a rating row draws: none at 0 or below, one above 0 and below 2, else the
// rating's whole part.
int RatingStarCount(float rating);
// How many of the ten relationship stars are lit.
int RelationStarsLit(float relation);
