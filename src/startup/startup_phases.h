#pragma once
// The phases of the program body, in the order it runs them. Each runs once per start; a phase
// that can end the program answers kGoOn or the exit status to end with.
#include <string>
#include <vector>

#include "platform/decode_ahead.h"

inline constexpr int kGoOn = -1;

struct StartupRun {
    // The root of the tuning keys and backgrounds a mod may replace: the chosen mod's folder,
    // else the install folder.
    std::string dataLoc;
};

// Built-in resources and the class-wide start values.
void SetClassStartValues();
// Title, folder roots and the user folder with its settings file and stock files.
int PrepareUserFolder();
// Copies the stock files missing from the user folder (CopyTracks(0)) on a thread of their own,
// started once the launcher is on screen; FinishStockCopies waits for them and logs their
// problems. Everything after the launcher, and a restart, comes after that wait.
void StartStockCopies();
void FinishStockCopies();
// What the user-folder steps had to say before the log was switched on (leftover temporary
// files removed, stock files that could not be copied, with path and reason), logged once it is.
void LogHeldStartupLines();
// The 600 x 400 launcher window with its lists preset from the settings file.
int SetUpLauncher();
// The launcher until it is confirmed or left; writes the settings in every case.
int RunLauncher();
// Settings read back, the game display, the splash and the first loading mark.
void OpenGameWindow(StartupRun &run);
// GUI colours and centring, the bitmap-font writers, the log and the language.
void SetUpGuiFontsAndLanguage(const StartupRun &run);
// The audio device, the four channels, the menu music and every interface and voice sound.
void SetUpSounds();
// The sounds only a race plays, loaded by the first race that starts; nothing when loaded already,
// also when a file of the set was missing or unreadable (it was logged then).
void LoadRaceSounds();
// The next LoadRaceSounds loads the set again (after the sounds themselves were let go).
void ForgetRaceSoundsLoaded();
// Race interface pictures, the first tuning constants and the screen backgrounds.
void LoadInterfaceAndBackgrounds(const StartupRun &run);
// Casino fallbacks, race and career pictures, the race-panel slices and the tuning tables.
void LoadPicturesAndRaceConstants(const StartupRun &run);
// Currencies, default controls, the track object, the web settings, the last loading mark and
// the key names.
void SetUpControlsTrackAndKeyNames(const StartupRun &run);

// Steps within those phases, each in its own file.
void LoadScreenBackgrounds(const StartupRun &run);
void RetryCasinoBackgrounds();
void LoadRaceDisplayPictures();
void LoadCareerPictures();

// Decoding of the pictures the later steps load, in their order, handed to workers while the
// splash shows.
std::vector<sys::AheadItem> BackgroundAheadItems(const StartupRun &run);
std::vector<sys::AheadItem> CasinoPictureAheadItems();
void StartDecodingAhead(const StartupRun &run);

// DoLoading for one step, recorded for the tests.
void LoadingMark(int step);
// Tells the launcher frame hook about a drawn frame.
void NotifyLauncherFrame(int pass);
