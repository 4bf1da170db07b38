#pragma once
// The new-career screen and the creation of a career from it: the driver's name, nationality,
// birthday and birthplace, the team and whose seat the player takes, and the save's name.

// The start screen's New career: db closed, the quick-race options taken over, career mode,
// and the new-career screen built. Returns 0.
int ButtonNewGame();
// Reads the template's nations, teams and drivers (db closed again) and fills the screen: the
// nationalities sorted with the language's own preselected, the teams with the first chosen,
// the days and months, the save name "MySave" (with "_" and the mod's name under a mod). A
// template without nations, teams or drivers ends the program with "Database error: No
// Nations". Returns 0.
int SetUpScreen_NewPlayer();
// The chosen team's drivers (first seat first, the first chosen), picture and ratings.
// Returns 0.
int UpdateReplaceDriver();
// Back to the start screen. Returns 0.
int NewPlayer_Cancel();
// Makes the career: a taken driver name or an unusable save name is refused with a message, an
// existing save is replaced only when the player says Yes, and a creation that fails says so
// and stays on the screen with the old save as it was. A new career is loaded and the options
// screen opened, without its Cancel. Returns 0.
int NewPlayer_Proceed();
