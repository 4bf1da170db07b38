// The leaderboard server's answers: a track's list as the table shows it, and a submission's
// reply as the game judges it.
#include <cstdlib>
#include <string_view>

#include "fuzz_target.h"
#include "leaderboard/leaderboard_list.h"
#include "leaderboard/leaderboard_requests.h"

KV_FUZZ_TARGET(fuzz_leaderboard_reply) {
    const std::string_view reply(reinterpret_cast<const char *>(data), size);
    const LeaderboardList list = ParseLeaderboardReply(reply, "Ann", 37958);
    if (list.rows.size() > kMaxLeaderboardRecords || list.ownPosition > static_cast<int>(list.rows.size())) {
        std::abort();
    }
    JudgeSubmissionReply(reply);
    return 0;
}
