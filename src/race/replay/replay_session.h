#pragma once
// Between a replay file's contents and the race's cars: the one side that needs the session, kept
// apart so the file's reader builds and is fuzzed without the race.
#include "race/replay/replay_file.h"

namespace replay {

// The session's cars as a replay: the car list is sorted by descending driver id first (and
// stays so), the order the file keeps them in.
ReplayData CaptureSession();

// One driver and one car per car record, appended to the driver and car lists in record order,
// each car taking its frames.
void MakeReplayCars(ReplayData &&data);

} // namespace replay
