#pragma once
// The career's hub: every career screen, the loading of a career and every press of Play come
// back here. Building it also passes the boss's verdict on the player's seat and saves the
// calendar, so it is safe to build as often as the career likes.
#include <string>

// Shows the home screen of the open career, rebuilt from its save database.
void SetUpScreen_Home();
// The home screen from a press that only goes there (the navigation bar, the news' Proceed, the
// casino's way home): while another program holds the save, the player stays where he was, told
// once, and there is no verdict and no save. Returns 0.
int GoHome();
// The home screen as the calendar and rows in memory show it, without the boss's verdict and
// without a save: for going back to what the save holds when a change could not be stored.
void ShowHub();
// The home screen with the title bar and the panels as they stand, reading and writing nothing:
// for a hub a refused press has already put back, while the save may still refuse every read.
void ShowHeldHub();
// The boss's verdict from week 3 on: a lead driver whose boss relationship is 30 or less becomes
// second driver, a second driver whose boss relationship is 70 or more becomes lead driver.
// The two seat writes stand or fall together. Returns 0.
int CheckBossMood();
// The header's Quit: asked first; a yes saves the career, closes it and goes to the start
// screen. Returns 0.
int QuitGame();
// The week and the day's name on the date panel. Returns 0.
int SetUpPanel_Date();
// The name of day 1 (Monday) .. 7 (Sunday) in the current language; "" for any other day.
std::string GetStringDayOfTheWeek(int day);
// The player's cash in the display currency as the title bar's caption. Returns 0.
int UpdateProgressTitle();
// The track the hub shows: the coming race weekend's, or on a Monday the race just run.
int HubTrackOfTheWeek(int day, int week);
