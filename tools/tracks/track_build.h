#pragma once
// Fills a track from a circuit layout: tiles, racing line, pit lane, checkpoint lines, walls
// and scenery, all deterministic from the description.
#include "track_layout.h"

class TTrack;

namespace tracks {

void BuildTrack(const CircuitDesc &d, const Layout &l, TTrack &t);

} // namespace tracks
