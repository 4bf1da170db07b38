#pragma once
// Settings that have no control in the launcher: only an edit of the settings file changes
// them. The launcher reads them at set-up (0..1) and writes them back with the others; they
// live here rather than with the launcher because the career and the game window read them too.

// 1: the debug log is on, and cash changes made with the left Control key held are free.
extern int gDebugMode;
extern int gFreeSound;
extern int gSaveRaceReport;
