/*
 * Loads race and career pictures and reads Settings/Engine.ini under the run's dataLoc into
 * globals. The work is split into two phases that each build the path again: the first reads the
 * season, display and points values, the second creates the track and reads the online settings.
 * Loading marks 90, 100 and 110 are shown along the way.
 */
#include "startup/race_constants.h"

#include <cstdio>
#include <string>

#include "car/surroundings/particle.h"
#include "career/currency.h"
#include "config/config_reader.h"
#include "config/control_codes.h"
#include "config/drawing_helpers.h"
#include "startup/startup_phases.h"
#include "track/track.h"

// The draw hooks are installed before the tuning file is read but fetch these at each call, so
// they see the values loaded later.
int gShowCollCircles = 0;
int gLimitScroll = 0;
int gRainLight = 0;

namespace {

// The cast drops any fraction: 2.9 becomes 2.
int ReadInt(const std::string &file, const char *key, float low, float high) {
    return static_cast<int>(LoadVariable(file, key, low, high));
}

// Pads to two digits: 3 gives points_03, 12 gives points_12.
std::string PointsKey(int position) {
    char key[16];
    std::snprintf(key, sizeof key, "points_%02d", position);
    return key;
}

} // namespace

void LoadPicturesAndRaceConstants(const StartupRun &run) {
    RetryCasinoBackgrounds();
    LoadRaceDisplayPictures();
    LoadingMark(90);
    TParticle::SetUpParticleImage();
    LoadCareerPictures();
    LoadingMark(100);

    imgRacePanel = {};
    SetUpRacePanels();

    const std::string tuning = run.dataLoc + "Settings/Engine.ini";
    gNoofWeeks = ReadInt(tuning, "seasonlength", 1, 100);
    gNoofSeasons = ReadInt(tuning, "careerlength", 1, 1000);
    gShowCollCircles = ReadInt(tuning, "showcollcircles", 0, 1);
    gLimitScroll = ReadInt(tuning, "limitscroll", 0, 1);
    pointsaward = {};
    // Indexed by finishing position itself, so entry 0 keeps its cleared value and the table needs
    // at least 25 entries.
    for (int position = 1; position <= 24; ++position) {
        pointsaward[static_cast<size_t>(position)] = ReadInt(tuning, PointsKey(position).c_str(), 0, 9999);
    }
}

void SetUpControlsTrackAndKeyNames(const StartupRun &run) {
    const std::string tuning = run.dataLoc + "Settings/Engine.ini";
    TCurrency::SetUpCurrencies();
    OpControls = kDefaultControls;
    gRainLight = ReadInt(tuning, "rainlight", 0, 1);
    // Needs the display size and the audio: the tile palette and the rain are placed from the
    // one, and the weather takes a channel of the other.
    track = TTrack::Create();
    gPort = ReadInt(tuning, "port", 0, 100000000);
    gProxy = LoadVariableString(tuning, "proxy");
    LoadingMark(110);
    SetUpKeyNames();
}
