#include "race/session/lap_records.h"

#include <cstdint>

#include "car/car.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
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
    // The record and its holder (and the player's own best) describe one lap: they are stored
    // together or not at all, so a failure never leaves a record held by nobody.
    if (!db.IsOpen())
        return 0;
    // Records the save would not give at the load are not known: what the session made of a
    // record of 0 would be stored over the real one.
    if (!track->recordsRead) {
        sys::LogLine("Track.UpdateDb: the lap records of track " + std::to_string(track->id) +
                     " were not read when it loaded (the save refused them), so none is stored");
        return 0;
    }
    const bool outermost = db.TransactionDepth() == 0;
    // Refused or not, the Begin is one level, ended exactly once below.
    int failure = db.Begin();
    if (failure == 0)
        failure = UpdateDatabaseInt("track", "laprecord", track->laprecord, track->id);
    if (failure == 0)
        failure = UpdateDatabaseInt("track", "lapholder", track->lapholder, track->id);
    const int me = gMyDriverId;
    if (failure == 0 && me == kCareerPlayerId && TCar::list) {
        for (const TCarRef &car : *TCar::list) {
            if (!car->mydriver || car->mydriver->id != me)
                continue;
            const int candidate = car->bestlaptime;
            if (candidate <= 0 || (track->playerlaprecord != 0 && candidate >= track->playerlaprecord))
                continue;
            const TTeamRef team = TTeam::GetTeamByDriverId(kCareerPlayerId);
            failure = UpdateDatabaseString("track", "playerlaprecord",
                                           EncodePlayerLapRecord(candidate, track->id, car->mydriver->dob, team.get()),
                                           track->id);
            if (failure != 0)
                break;
        }
    }
    if (failure == 0) {
        failure = db.Commit();
    } else if (outermost) {
        db.Rollback();
    } else {
        // Inside a caller's transaction the caller abandons everything, this with the rest.
        db.MarkFailed(failure);
        db.Commit();
    }
    if (failure != 0)
        sys::LogLine("Track.UpdateDb: the lap records of track " + std::to_string(track->id) +
                     " were not stored: " + sqlite3_errstr(failure));
    return failure;
}
