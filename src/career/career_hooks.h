#pragma once
// What the career rows ask of subsystems that come later: the message box, the title bar,
// floating messages, relationships, the balance panel and the cash picture. Start-up installs
// the real calls; until then each stand-in does the least (message boxes answer their first
// button) and notes in the log that it is not wired.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "career/option_row.h"
#include "platform/hook.h"
#include "platform/image_handle.h"

struct CareerHooks {
    CareerHooks();

    // DoMessage(key, kind, item, yes label, no label, amount, text field): 1 for the first
    // button (or Enter), 0 for the second (or Escape).
    sys::Hook<int(std::string_view key, int kind, std::string_view item, std::string_view yes, std::string_view no,
                  std::string_view amount, int textField)>
        doMessage;
    // The text of the message box's text field, set before DoMessage and read after it.
    sys::Hook<void(std::string_view text)> setMessageBoxText;
    sys::Hook<std::string()> messageBoxText;
    // UpdateProgressTitle(): the cash on the title bar.
    sys::Hook<int()> updateProgressTitle;
    // TScreenMessage.Create(x, y, text, picture, duration, font size, centre picture).
    sys::Hook<int(int x, int y, std::string_view text, gfx::ImageRef picture, int duration, int fontSize, int centre)>
        screenMessage;
    // UpdateRelationship(id, change, save).
    sys::Hook<int(int id, float change, int save)> updateRelationship;
    // SetUpPanel_Balance().
    sys::Hook<int()> setUpPanelBalance;
    // imgCash, the picture shown with a gain.
    sys::Hook<gfx::ImageRef()> cashImage;
    // Whether the player holds the debug key that makes spending free (left Control); the
    // career reads no input itself, so that it runs headless.
    sys::Hook<bool()> freeSpendingKeyHeld;
    // The race options in memory, as a new database's options row stores them.
    sys::Hook<OptionRow()> storedOptions;
    // What a press may change of the season above the career rows (the calendar and
    // relationships, the week's invitation, the day's free activity, the title bar and the hub's
    // panels as drawn), as it stands now: the answer puts it back when the press is given up.
    sys::Hook<std::function<void()>()> keepSeasonState;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

CareerHooks &GetCareerHooks();
// Every hook back on its stand-in.
void ResetCareerHooks();

// Tells the player that writes kept together (a purchase, a stake) could not be stored and that
// the save keeps what it held before: the message box shows "<what>: <SQLite's reason>".
void TellNotStored(std::string_view what, int failure);
// Tells the player that a session (practice, qualifying, a race) did not start because the save
// refused it, and that nothing of the day was spent: "<what>: <SQLite's reason>".
void TellNotStarted(std::string_view what, int failure);
// Tells the player that a quick race did not start because its own file (the quick-race data,
// `file` by name) refused it; it is no career's and has no day to spend: "<file>: <SQLite's
// reason>".
void TellQuickRaceNotStarted(std::string_view file, int failure);
// Tells the player that what a screen shows could not be read from the save, which the screen
// keeps as it was: "<what>: <SQLite's reason>".
void TellNotRead(std::string_view what, int failure);
