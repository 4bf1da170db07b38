// The .trk decoder, then what a game does with a decoded track: surface lookups over the whole
// map, far off it and at a NaN, the closest object, and encoding it again.
#include <limits>

#include "fuzz_target.h"
#include "headless_display.h"
#include "track/terrain_lookup.h"
#include "track/track_file.h"
#include "unit/track/track_fixture.h"

KV_FUZZ_TARGET(fuzz_trk) {
    kvfuzz::OpenRecordingDisplay();
    static std::unique_ptr<TTrack> track = tracktest::MakeTrack();
    DecodeTrack(*track, data, size);
    for (int c = 0; c < kTrackW; c += 3)
        for (int r = 0; r < kTrackH; r += 3)
            TrackSurfaceAt(*track, c * 256.0f + 100, r * 256.0f + 200);
    for (const float x :
         {-1e30f, -5.0f, 1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        TrackSurfaceAt(*track, x, -x);
    track->GetClosestOb(0, 0);
    EncodeTrack(*track);
    return 0;
}
