#include "race/session/lap_records.h"

#include <cstdint>

#include "car/car.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/team.h"
#include "config/text_format.h"
#include "platform/log.h"
#include "track/track.h"
#include "track/track_hooks.h"

namespace {

// Only a career's player has records of their own.
constexpr int kCareerPlayerId = 21;

// 32-bit signed arithmetic that wraps instead of overflowing, as the stored figure always has.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

std::string EncodePlayerLapRecord(int lapMs, int trackId, int dob, const TTeam *team) {
    if (!team)
        return "";
    const int32_t encoded =
        Wrap(Wrap(static_cast<int64_t>(lapMs) * (static_cast<int64_t>(trackId) + 1)) + static_cast<int64_t>(dob));
    return std::to_string(encoded) + ":" + GetFloatAsString(team->handling, 1) + ":" +
           GetFloatAsString(team->acceleration, 1) + ":" + GetFloatAsString(team->topspeed, 1);
}

int UpdateLapRecords() {
    TrackHooks &hooks = GetTrackHooks();
    if (hooks.netstatus() != 0)
        return 0;
    sys::LogLine("Track.UpdateDb: " + std::to_string(track->id));
    UpdateDatabaseInt("track", "laprecord", track->laprecord, track->id);
    UpdateDatabaseInt("track", "lapholder", track->lapholder, track->id);
    const int me = hooks.myDriverId();
    if (me != kCareerPlayerId || !TCar::list)
        return 0;
    for (const TCarRef &car : *TCar::list) {
        if (!car->mydriver || car->mydriver->id != me)
            continue;
        const int candidate = car->bestlaptime;
        if (candidate <= 0 || (track->playerlaprecord != 0 && candidate >= track->playerlaprecord))
            continue;
        const TTeamRef team = TTeam::GetTeamByDriverId(kCareerPlayerId);
        UpdateDatabaseString("track", "playerlaprecord",
                             EncodePlayerLapRecord(candidate, track->id, car->mydriver->dob, team.get()), track->id);
    }
    return 0;
}
