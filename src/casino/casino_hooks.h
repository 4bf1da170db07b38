#pragma once
// What the casino asks of the subsystems above it: the career hub it returns to, the day's free
// activity it spends, the calendar it saves and whether a modal box is up. Start-up installs the
// real calls; until then each stand-in does the least and notes in the log that it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"

struct CasinoHooks {
    CasinoHooks();

    // SetUpScreen_Home: the career's home screen.
    sys::Hook<void()> showHome;
    // btn_NavBar_Casino at full alpha: the day's free activity is still to be had.
    sys::Hook<bool()> freeTimeAvailable;
    // SpendTime and SaveGame of the career calendar.
    sys::Hook<void()> spendTime;
    sys::Hook<void()> saveGame;
    // bMessageBoxIsUp: a modal message box or the help viewer is open.
    sys::Hook<bool()> messageBoxUp;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

CasinoHooks &GetCasinoHooks();
// Every hook back on its stand-in.
void ResetCasinoHooks();
