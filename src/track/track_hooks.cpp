#include "track/track_hooks.h"

#include <array>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/log.h"
#include "track/track.h"

namespace {

// Without the message box the player is not asked: the log keeps the message and the first
// button is taken.
int LogMessage(const std::string &key, int, const std::string &item) {
    sys::LogLine("Message: " + key + " " + item);
    return 1;
}

// Without the session, leaving the editor only takes the track out of the editor mode.
void LeaveEditorMode() {
    if (track)
        track->mode = CMODE_NONE;
}

} // namespace

TrackHooks::TrackHooks()
    : doMessage("TrackHooks.doMessage", LogMessage), setTyresAll("TrackHooks.setTyresAll", [] {}),
      resetStartingPositions("TrackHooks.resetStartingPositions", [] {}),
      clearParticles("TrackHooks.clearParticles", [] {}), clearMessages("TrackHooks.clearMessages", [] {}),
      updateTrackScale("TrackHooks.updateTrackScale", [] {}),
      gameClock("TrackHooks.gameClock", [] { return sys::Millisecs(); }),
      quitSession("TrackHooks.quitSession", LeaveEditorMode), netstatus("TrackHooks.netstatus", [] { return 0; }),
      // Without the session's weather the track simply has none and loading skips its set-up.
      createWeather("TrackHooks.createWeather", [] { return std::shared_ptr<TWeather>(); }),
      setUpWeather("TrackHooks.setUpWeather", [](TWeather &, int) {}),
      endProgram("TrackHooks.endProgram", [] { std::exit(1); }) {}

namespace {

auto Members(const TrackHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.doMessage, &h.setTyresAll, &h.resetStartingPositions,
                                                 &h.clearParticles, &h.clearMessages, &h.updateTrackScale, &h.gameClock,
                                                 &h.quitSession, &h.netstatus, &h.createWeather, &h.setUpWeather,
                                                 &h.endProgram});
}

TrackHooks &Storage() {
    static TrackHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> TrackHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

TrackHooks &GetTrackHooks() {
    return Storage();
}

void ResetTrackHooks() {
    Storage() = TrackHooks();
}
