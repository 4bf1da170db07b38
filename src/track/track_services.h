#pragma once
// What loading and saving a track asks of subsystems that come later (database rows, cars,
// particles, on-screen messages, the message box, the online state, the career globals).
// Each hook starts with the least the track needs to work on its own; the owning subsystem
// installs the real call at start-up. Nothing here holds game state of its own.
#include <functional>
#include <string>

struct TrackServices {
    // GetDatabaseInt(column, "track", id) on the open database.
    std::function<int(const std::string &column, int id)> trackDbInt;
    // GetDatabaseString(column, "track", id).
    std::function<std::string(const std::string &column, int id)> trackDbString;
    // Birth date (Julian day) of a driver of the driver list; found false when it is missing,
    // and then the player's own record cannot be decoded and reads as none.
    std::function<int(int driverId, bool &found)> driverDob;
    // DoMessage(key, kind, item, "", "", "", 0): 1 for the first button.
    std::function<int(const std::string &key, int kind, const std::string &item)> doMessage;
    // TCar.SetTyresAll, TCar.ResetStartingPositions, TParticle.ClearAll, TScreenMessage.ClearAll.
    std::function<void()> setTyresAll;
    std::function<void()> resetStartingPositions;
    std::function<void()> clearParticles;
    std::function<void()> clearMessages;
    // TTrack.UpdateTrackScale.
    std::function<void()> updateTrackScale;
    // TOnline.netstatus.
    std::function<int()> netstatus;
    // The game clock gMillisecs.
    std::function<int()> millisecs;
    // Ends the program after a career's own track was found nowhere.
    std::function<void()> endProgram;
    // TTrack.Quit for the editor session: it ends the session and shows the start screen.
    std::function<void()> quitSession;
    // gQuickRace (1 outside a career) and gMyDriverId.
    std::function<int()> quickRace;
    std::function<int()> myDriverId;
};

// The hooks in use; every one is set (to its stand-in when nobody installed another).
TrackServices &GetTrackServices();
// Back to the stand-ins (tests).
void ResetTrackServices();
