// The track checker over a decoded track on the shipped tile set: it walks racing lines, pit
// lanes and walls of any length and any coordinates.
#include "fuzz_target.h"
#include "headless_display.h"
#include "track/track_file.h"
#include "track/track_rules.h"
#include "unit/track/track_fixture.h"

namespace {
std::unique_ptr<TTrack> checked;
}

// The shipped tile set takes seconds to load under the sanitizers: not an input's time.
KV_FUZZ_SETUP(fuzz_trackrules) {
    kvfuzz::OpenRecordingDisplay();
    checked = TTrack::CreateWithTileSet(std::make_unique<TTileSet>(tracktest::Shipped()));
}

KV_FUZZ_TARGET(fuzz_trackrules) {
    DecodeTrack(*checked, data, size);
    CheckTrackRules(*checked);
    RacingLineLength(*checked);
    return 0;
}
