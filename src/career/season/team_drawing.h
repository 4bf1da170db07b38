#pragma once
// The team on show, drawn in canvases: its picture in a grey frame and its three rating rows of
// stars. The new-player screen shows it first; the hub's team profile and contract offer use the
// same drawings. Each draws in its canvas's coordinates and returns 0.
#include "platform/graphics.h"

class TTeam;
class zel_TCanvas;

// The team on show (new-player, new-contract and team screens).
extern gfx::ImageRef imgTeamProfile;
// Handling, acceleration and top speed of the team on show, each clamped to -10..5.
extern float NewPlayerTeamRating1;
extern float NewPlayerTeamRating2;
extern float NewPlayerTeamRating3;
// The three ratings taken from the team (zero without one), clamped and logged.
void ShowTeamRatings(const TTeam *team);
// The small star of the rating rows; from the install folder.
extern gfx::ImageRef imgStar;

// The team picture of the contract offer; the new-player screen frames its own with DrawFramed.
int DrawNewContractTeamImg();
int DrawNewPlayerTeamRating1();
int DrawNewPlayerTeamRating2();
int DrawNewPlayerTeamRating3();

// The picture stretched one pixel inside the canvas, so the canvas's grey shows as a frame.
int DrawFramed(const gfx::ImageRef &image, const zel_TCanvas *canvas);
// How many stars a rating row draws: none at 0 or below, one above 0 and below 2, else the
// rating's whole part.
int RatingStarCount(float rating);

// The team on show back to none, its ratings to zero, the star released.
void ResetTeamDrawingState();
