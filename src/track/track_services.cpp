/*
 * Supplies a working default for each hook that track code calls and hands out the one shared set.
 * The set is built on the first call, and callers get a reference to it, so a hook assigned
 * through GetTrackServices is seen by all later users.
 */
#include "track/track_services.h"

#include <cstdlib>

#include "career/database_values.h"
#include "career/driver.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "track/track.h"

namespace {

TrackServices StandIns() {
    TrackServices s;
    s.trackDbInt = [](const std::string &column, int id) { return GetDatabaseInt(column, "track", id); };
    s.trackDbString = [](const std::string &column, int id) { return GetDatabaseString(column, "track", id); };
    s.driverDob = [](int driverId, bool &found) {
        const TDriverRef driver = TDriver::GetDriverById(driverId);
        found = driver != nullptr;
        return driver ? driver->dob : 0;
    };
    s.doMessage = [](const std::string &key, int, const std::string &item) {
        sys::LogLine("Message: " + key + " " + item);
        return 1;
    };
    s.setTyresAll = [] {};
    s.resetStartingPositions = [] {};
    s.clearParticles = [] {};
    s.clearMessages = [] {};
    s.updateTrackScale = [] {};
    s.netstatus = [] { return 0; };
    s.millisecs = [] { return sys::Millisecs(); };
    s.endProgram = [] { std::exit(1); };
    s.quitSession = [] {
        // With no track loaded there is no mode to change, so the hook does nothing.
        if (track)
            track->mode = CMODE_NONE;
    };
    s.quickRace = [] { return 1; };
    s.myDriverId = [] { return 21; };
    return s;
}

TrackServices &Services() {
    static TrackServices services = StandIns();
    return services;
}

} // namespace

TrackServices &GetTrackServices() {
    return Services();
}

void ResetTrackServices() {
    // Assigns into the existing object, so references handed out earlier stay valid but lose their
    // installed hooks.
    Services() = StandIns();
}
