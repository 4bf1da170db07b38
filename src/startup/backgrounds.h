#pragma once
// The backgrounds of the front-end and casino screens. Each but the built-in default is taken
// from the chosen mod's folder when it holds one, else from the install folder; an empty one
// leaves its screen cleared.
#include "platform/graphics.h"

extern gfx::ImageRef img_Bg; // built in; every screen without a background of its own
extern gfx::ImageRef img_Bg_Home;
extern gfx::ImageRef img_Bg_Finances;
extern gfx::ImageRef img_Bg_Tracks; // also behind the leaderboards
extern gfx::ImageRef img_Bg_Teams;
extern gfx::ImageRef img_Bg_News; // drawn over img_Bg on the news screen
extern gfx::ImageRef imgBg_Casino;
extern gfx::ImageRef imgBg_Felt;
extern gfx::ImageRef imgBg_FeltBlue;
extern gfx::ImageRef imgBg_SlotMachine;
extern gfx::ImageRef imgBg_SlotMachineMini;
