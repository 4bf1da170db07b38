// Replay files: read from disk as the replay list reads them, header, car records and frames,
// and the track name they carry checked before it could name a file.
#include "fuzz_target.h"
#include "race/replay/replay_file.h"

KV_FUZZ_TARGET(fuzz_replay) {
    const std::string path = kvfuzz::WriteScratch("Replays/Fuzz.rep", data, size);
    const std::optional<replay::ReplayData> replay = replay::ReadReplayFile(path);
    if (replay) {
        replay::IsPlainFileName(replay->trackName);
        // What was read writes out again and reads back to the same bytes (compared as bytes:
        // a file's floats may be NaN).
        const std::string body = replay::EncodeReplay(*replay);
        const std::vector<std::uint8_t> bytes(body.begin(), body.end());
        const std::optional<replay::ReplayData> again = replay::DecodeReplay(bytes);
        if (!again || replay::EncodeReplay(*again) != body)
            __builtin_trap();
    }
    return 0;
}
