#include <iterator>

#include "platform/decode_ahead.h"
#include "startup/startup_phases.h"
#include "track/tile_set.h"

void StartDecodingAhead(const StartupRun &run) {
    // In the order the loading marks ask for them, so the first mark waits least.
    std::vector<sys::AheadItem> items = BackgroundAheadItems(run);
    for (auto *more : {TTileSet::DecodeAheadItems, CasinoPictureAheadItems}) {
        std::vector<sys::AheadItem> next = more();
        items.insert(items.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
    }
    sys::DecodeAhead(std::move(items));
}
