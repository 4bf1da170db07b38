// Finding and loading a track: the search order in and outside a career, with and without a
// mod, season names, records, minimap offsets, missing tracks, and the point lookups.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "career/career_state.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/save_schema.h"
#include "config/folders.h"
#include "platform/log.h"
#include "race/session/weather.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"
#include "track/track_file.h"
#include "track/track_hooks.h"
#include "track/track_load.h"
#include "track_fixture.h"

namespace {

// Checks which file LoadTrack chooses, what it takes from the database, how it answers missing and
// damaged files, and how waypoints are looked up. The fixture leads gSaveloc into a temporary
// folder, opens a database of its own with a row for week 5, and replaces the message, end and
// network hooks with ones the tests can read or steer. WriteTrack stores a marker in a track's
// first racing point and Marker reads it back, which tells the candidate files apart. gQuickRace
// and gModLoc decide where LoadTrack looks, so tests set them before the call. The lookup tests
// need no files and compare GetWayPoint with a plain search.
class TrackLoad : public ::testing::Test {
protected:
    void SetUp() override {
        savedSave_ = gSaveloc;
        savedMod_ = gModLoc;
        gSaveloc = dir_.Root() + "/user/";
        gModLoc = "";
        dir_.MakeDir("user/Tracks");
        TrackHooks &s = GetTrackHooks();
        // Messages are kept as "key:item", so a test checks the text and the track it names
        // together. The hook answers 1 at once instead of waiting for a player.
        s.doMessage = [this](const std::string &key, int, const std::string &item) {
            messages_.push_back(key + ":" + item);
            return 1;
        };
        // Notes that the program was asked to end, so the test can go on and check it.
        s.endProgram = [this] { ended_ = true; };
        s.netstatus = [this] { return online_; };
        // The records of week 5 and the player's driver (21, as in a career), read from a database
        // of our own.
        gMyDriverId = 21;
        // The order matters: the table needs an open database, and the row needs the table.
        db.Open(dir_.Path("records.db"));
        db.Execute(kCreateTrackTable);
        db.Execute(
            "INSERT INTO track (id, laprecord, lapholder, playerlaprecord, climate) VALUES (5, 81234, 7, '', 3)");
        auto player = std::make_shared<TDriver>();
        player->id = 21;
        // A stored player record has this number added to it, so the tests add the same 2447000
        // when they write one.
        player->dob = 2447000;
        TDriver::list.emplace(1, player);
    }
    // Puts back the globals the tests change. Tests that do not set gQuickRace rely on it being 1,
    // and the hooks capture this fixture and must not outlive it.
    void TearDown() override {
        ResetCareerState();
        gSaveloc = savedSave_;
        gModLoc = savedMod_;
        gQuickRace = 1;
        ResetTrackHooks();
    }
    // Writes to the row of week 5, so the value shows up after loads that end with id 5.
    void StorePlayerRecord(const std::string &text) { UpdateDatabaseString("track", "playerlaprecord", text, 5); }
    // A user track whose first racing point's x tells which file was read.
    void WriteTrack(const std::string &relative, int marker) {
        auto t = tracktest::MakeTrack();
        t->l_waypoints.push_back(TWayPoint::Create(1, marker, 0));
        const auto bytes = EncodeTrack(*t);
        dir_.Write(relative, std::string(bytes.begin(), bytes.end()));
    }
    // -1 stands for a track without racing points, so markers should be other numbers.
    int Marker(const TTrack &t) { return t.l_waypoints.empty() ? -1 : t.l_waypoints.front()->x; }

    kvtest::TempFolder dir_;
    std::string savedSave_, savedMod_;
    std::vector<std::string> messages_;
    bool ended_ = false;
    // What the netstatus hook reports; the tests set it to 1 to play online.
    int online_ = 0;
};

TEST_F(TrackLoad, SearchOrderDependsOnCareerAndMod) {
    // Just path text: the test compares the list of places and opens no file.
    gSaveloc = "/u/";
    const struct {
        int quick;
        const char *mod;
        // The places in the order they are tried. Outside a career the user's own tracks come
        // first and a mod takes the place of the game's Media folder. In a career a mod comes
        // first and the user's "Tracks" folder is left out; without a mod the built-in tracks are
        // the single place.
        std::vector<std::string> places;
    } cases[] = {
        {1, "", {"/u/Tracks/X.trk", "incbin::Inc/X.trk", "Media/Tracks/X.trk"}},
        {1, "/m/", {"/u/Tracks/X.trk", "incbin::Inc/X.trk", "/m/Media/Tracks/X.trk"}},
        {0, "/m/", {"/m/Media/Tracks/X.trk", "incbin::Inc/X.trk", "/u/Media/Tracks/X.trk"}},
        {0, "", {"incbin::Inc/X.trk"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrackSearchPaths("X", c.quick, c.mod), c.places) << c.quick << " " << c.mod;
}

TEST_F(TrackLoad, UserTracksComeFirstOutsideACareerAndNeverInsideOneWithoutAMod) {
    // The user's track has the same name as the built-in track of week 3, so the marker shows
    // which of the two was read.
    WriteTrack("user/Tracks/Track_3.trk", 4242);
    auto t = tracktest::MakeTrack();
    ASSERT_EQ(t->LoadTrack("Track_3", 0), 0);
    EXPECT_EQ(Marker(*t), 4242);

    gQuickRace = 0;
    // With an empty name the week gives it: 3 becomes "Track_3".
    ASSERT_EQ(t->LoadTrack("", 3), 0);
    EXPECT_EQ(t->name, "Track_3");
    EXPECT_NE(Marker(*t), 4242); // the built-in week 3

    WriteTrack("mod/Media/Tracks/Track_3.trk", 777);
    gModLoc = dir_.Path("mod/");
    // The same call now finds the mod's file, which is searched ahead of the built-in one.
    ASSERT_EQ(t->LoadTrack("", 3), 0);
    EXPECT_EQ(Marker(*t), 777);
}

TEST_F(TrackLoad, SeasonNamesGiveTheirWeekAndItsRecords) {
    // The two names differ in one letter's case; the capitalised one is a season name and the
    // other is an ordinary user track.
    WriteTrack("user/Tracks/05_Spain.trk", 1);
    WriteTrack("user/Tracks/05_spain.trk", 2);
    // The log is captured while logging is on, and the test reads it below.
    sys::SetLogging(true);
    auto t = tracktest::MakeTrack();
    ASSERT_EQ(t->LoadTrack("05_Spain", 99), 0);
    // The season name wins over the id passed in: 99 becomes 5, and the records of row 5 follow.
    EXPECT_EQ(t->id, 5);
    EXPECT_EQ(t->laprecord, 81234);
    EXPECT_EQ(t->lapholder, 7);
    // The log still shows the id the caller gave, not the week taken from the name.
    EXPECT_NE(sys::LogCapture().find("TrackId:99"), std::string::npos);

    ASSERT_EQ(t->LoadTrack("05_spain", 99), 0);
    EXPECT_EQ(t->id, 99);
    // Id 99 stays for the ordinary name, and there is no row 99, so the record is 0.
    EXPECT_EQ(t->laprecord, 0);
    sys::SetLogging(false);
}

TEST_F(TrackLoad, PlayerRecordDecodesAndShortTimesCountAsNone) {
    WriteTrack("user/Tracks/05_Spain.trk", 1);
    auto t = tracktest::MakeTrack();
    const struct {
        // Times are in milliseconds; 20000 is the shortest lap that counts.
        long long lapMs;
        int expect;
    } cases[] = {{19999, 0}, {20000, 20000}, {83456, 83456}};
    for (const auto &c : cases) {
        // A stored time is the lap times 6 plus the driver's dob. For 83456 that is 500736 +
        // 2447000 = 2947736, and loading must undo it. The lap is read from the part before the
        // first colon.
        StorePlayerRecord(std::to_string(c.lapMs * 6 + 2447000) + ":2.1:0.11:9");
        ASSERT_EQ(t->LoadTrack("05_Spain", 99), 0);
        EXPECT_EQ(t->playerlaprecord, c.expect) << c.lapMs;
    }
    // Without the player's driver the stored time cannot be decoded.
    TDriver::list->clear();
    ASSERT_EQ(t->LoadTrack("05_Spain", 99), 0);
    // The row still holds 83456 from the last case, so the 0 comes from the missing driver. The
    // plain lap record needs no driver and is still read.
    EXPECT_EQ(t->playerlaprecord, 0);
    EXPECT_EQ(t->laprecord, 81234);
    online_ = 1;
    // rnd_racestart is drawn anew, so one load could meet the limit by luck; fifty make a wrong
    // range likely to show.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(t->LoadTrack("05_Spain", 99), 0);
        EXPECT_LE(t->rnd_racestart, 1250);
        // Online the three records stay 0 although row 5 holds some.
        EXPECT_EQ(t->laprecord + t->lapholder + t->playerlaprecord, 0);
    }
}

TEST_F(TrackLoad, OfflineTheWeatherIsSetUpFromTheClimateOfTheWeek) {
    std::vector<int> climates;
    // The hooks have to be set before MakeTrack, because the weather is already there once the
    // track has been made.
    GetTrackHooks().createWeather = [] { return TWeather::Create(); };
    GetTrackHooks().setUpWeather = [&](TWeather &, int climate) { climates.push_back(climate); };
    WriteTrack("user/Tracks/05_Spain.trk", 1);
    WriteTrack("user/Tracks/Other.trk", 2);
    auto t = tracktest::MakeTrack();
    ASSERT_TRUE(TTrack::weather);
    ASSERT_EQ(t->LoadTrack("05_Spain", 99), 0);
    ASSERT_EQ(t->LoadTrack("Other", 0), 0); // no row for week 0
    // Online the climate hook must not be called, so this third load adds nothing to the list.
    online_ = 1;
    ASSERT_EQ(t->LoadTrack("05_Spain", 99), 0);
    // 3 is the climate in the row of week 5; a week without a row is set up with 0.
    EXPECT_EQ(climates, (std::vector<int>{3, 0}));
    // The weather is static and would otherwise be carried over into the next tests.
    TTrack::weather.reset();
}

TEST_F(TrackLoad, MissingTracksReturnToTheCallerOutsideACareerAndEndACareer) {
    auto t = tracktest::MakeTrack();
    EXPECT_NE(t->LoadTrack("Nowhere", 0), 0);
    EXPECT_FALSE(ended_);
    // The name "." plus ".trk" makes "..trk". The file exists, so "." must fail because of the
    // name and not because nothing is found.
    dir_.Write("user/Tracks/..trk", "");
    for (const char *name : {"../user/Tracks/Evil", "a/b", "..\\x", ".", ".."}) {
        EXPECT_NE(t->LoadTrack(name, 0), 0) << name;
        EXPECT_FALSE(ended_);
    }
    // The message names the track that was asked for.
    EXPECT_EQ(messages_.front(), "CMESSAGE_TRACKDOESNOTEXIST:Nowhere");

    // In a career there is no menu choice to return to, so the same failure also asks the program
    // to end.
    gQuickRace = 0;
    EXPECT_NE(t->LoadTrack("Nowhere", 0), 0);
    EXPECT_TRUE(ended_);
}

TEST_F(TrackLoad, ADamagedTrackFileIsRefusedWithAMessageAndLeavesTheTrackAsItWas) {
    auto whole = tracktest::MakeTrack();
    whole->l_waypoints.push_back(TWayPoint::Create(1, 77, 0));
    whole->l_waylines.push_back(TWayLine::Create(1, 5, 6));
    const auto bytes = EncodeTrack(*whole);
    const std::string file(bytes.begin(), bytes.end());
    std::string unknownTag = file;
    // Four bytes of 9 make one whole tag, 0x09090909, so the file still ends on a number.
    unknownTag.append(4, '\x09'); // a tag the reader passes over
    // One file body, whether it must load, and the message expected when it is refused.
    struct Case {
        const char *what;
        std::string body;
        bool loads;
        // An empty file is refused as a file before its contents are looked at.
        const char *message = "CMESSAGE_TRACKDAMAGED:Mine";
    };
    // LoadTrack is stricter than DecodeTrack, which reads whatever is whole. Here a file one cell
    // short of the grid, or one whose last record lacks 4 bytes or a single byte, is refused
    // entirely. The grid alone is a valid track with no records.
    const Case cases[] = {
        {"whole", file, true},
        {"an unknown tag passed over", unknownTag, true},
        {"empty", "", false, "CMESSAGE_TRACKUNREADABLE:Mine"},
        {"shorter than the grid", file.substr(0, kTrackGridBytes - 16), false},
        {"the grid only", file.substr(0, kTrackGridBytes), true},
        {"cut inside a record", file.substr(0, file.size() - 4), false},
        {"cut inside a number", file.substr(0, file.size() - 1), false},
    };
    for (const Case &c : cases) {
        messages_.clear();
        dir_.Write("user/Tracks/Mine.trk", c.body);
        auto t = tracktest::MakeTrack();
        // Puts a point and a tile into the track in hand; both must survive a refused load.
        t->l_waypoints.push_back(TWayPoint::Create(1, 4242, 0));
        t->tile_level[1][2][3].id = 5;
        EXPECT_EQ(t->LoadTrack("Mine", 0) == 0, c.loads) << c.what;
        if (c.loads) {
            EXPECT_TRUE(messages_.empty()) << c.what;
            // A file that loads replaces the track, so the checks that the old one was kept apply
            // to refused files alone.
            continue;
        }
        EXPECT_EQ(messages_, std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(Marker(*t), 4242) << c.what << ": the track in hand is kept";
        EXPECT_EQ(t->tile_level[1][2][3].id, 5) << c.what;
        EXPECT_FALSE(ended_) << c.what << ": outside a career the player goes back";
    }
}

TEST_F(TrackLoad, ASeasonLongerThanTheTracksRunsOnTheLastTrackThereIs) {
    gQuickRace = 0;
    auto t = tracktest::MakeTrack();
    // Week 24 has no track of its own, so the search walks back to the last one, "Track_20".
    ASSERT_EQ(t->LoadTrack("", 24), 0);
    EXPECT_FALSE(ended_);
    EXPECT_EQ(t->name, "Track_20");
    // The id stays at the week that was asked for even though the name falls back.
    EXPECT_EQ(t->id, 24);
}

// Hostile ids: a week far past any season has nothing to fall back on (the walk back once took
// minutes), and the largest id still decodes the player's record without overflowing.
TEST_F(TrackLoad, IdsFarOutOfRangeLoadOrFailQuickly) {
    gQuickRace = 0;
    auto t = tracktest::MakeTrack();
    // One week past the limit and the largest integer: both must fail without the walk back, with
    // the message naming the week asked for.
    for (int week : {kLongestSeasonWeeks + 1, INT_MAX}) {
        SCOPED_TRACE(week);
        messages_.clear();
        ended_ = false;
        EXPECT_NE(t->LoadTrack("", week), 0);
        EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_TRACKDOESNOTEXIST:Track_" + std::to_string(week)});
        EXPECT_TRUE(ended_);
    }
    // The limit itself is still allowed and ends at the last track.
    ASSERT_EQ(t->LoadTrack("", kLongestSeasonWeeks), 0);
    EXPECT_EQ(t->name, "Track_20");

    gQuickRace = 1;
    WriteTrack("user/Tracks/Other.trk", 1);
    // Gives the largest id a row with a stored time, so that decoding really runs for it.
    db.Execute("INSERT INTO track (id, laprecord, playerlaprecord) VALUES (2147483647, 5, '2147483647')");
    // Ids without a row, negative ones included, are kept as they are and load with a record of 0.
    for (int id : {INT_MAX, INT_MIN, -1, 0}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(t->LoadTrack("Other", id), 0);
        EXPECT_EQ(t->id, id);
        EXPECT_EQ(t->laprecord, id == INT_MAX ? 5 : 0);
        EXPECT_EQ(t->playerlaprecord, 0) << "a decoded time under 20 s counts as none";
    }
}

TEST_F(TrackLoad, MinimapOffsetsPutTheFirstUsedColumnAndRowTenPixelsIn) {
    auto t = tracktest::MakeTrack();
    // The first used column, 3, and the first used row, 5, come from two different cells, so the
    // two axes have to be searched separately.
    t->tile_level[1][3][9] = {0, 0, -1, -1};
    t->tile_level[1][8][5] = {0, 0, -1, -1};
    const auto bytes = EncodeTrack(*t);
    dir_.Write("user/Tracks/Mini.trk", std::string(bytes.begin(), bytes.end()));
    auto u = tracktest::MakeTrack();
    ASSERT_EQ(u->LoadTrack("Mini", 0), 0);
    // Cells are 16 pixels on the minimap: 10 - 48 = -38 across and 10 - 80 = -70 down, which draws
    // the first used column and row at pixel 10.
    EXPECT_EQ(u->mapoffsetx, 10 - 16 * 3);
    EXPECT_EQ(u->mapoffsety, 10 - 16 * 5);

    WriteTrack("user/Tracks/Bare.trk", 1);
    ASSERT_EQ(u->LoadTrack("Bare", 0), 0);
    // A track without track tiles has no first cell, and both offsets stay at -1.
    EXPECT_EQ(u->mapoffsetx, -1);
    EXPECT_EQ(u->mapoffsety, -1);
}

TEST(TrackLookup, PointsAndLinesWrapRoundByIdInListOrder) {
    auto t = tracktest::MakeTrack();
    for (int i = 1; i <= 80; ++i)
        t->l_waypoints.push_back(TWayPoint::Create(i, i, 0));
    // 81 is past the last id and goes round to the first point. 0 and -5 also give the first,
    // since its id already reaches them.
    EXPECT_EQ(t->GetWayPoint(81, t->l_waypoints)->id, 1);
    EXPECT_EQ(t->GetWayPoint(0, t->l_waypoints)->id, 1);
    EXPECT_EQ(t->GetWayPoint(-5, t->l_waypoints)->id, 1);
    EXPECT_EQ(t->GetWayPoint(40, t->l_waypoints)->id, 40);

    WayPointList gaps{TWayPoint::Create(1, 0, 0), TWayPoint::Create(2, 0, 0), TWayPoint::Create(5, 0, 0)};
    // There is no point 3, so the next one in the list that reaches it, 5, is the answer.
    EXPECT_EQ(t->GetWayPoint(3, gaps)->id, 5);
    WayPointList unordered{TWayPoint::Create(5, 0, 0), TWayPoint::Create(1, 0, 0), TWayPoint::Create(2, 0, 0)};
    // List order decides, not the nearest id: 5 comes first and reaches 2, so the exact match
    // further on is not chosen.
    EXPECT_EQ(t->GetWayPoint(2, unordered)->id, 5);
    // An empty list gives null, so callers have to be ready for that.
    EXPECT_EQ(t->GetWayPoint(1, WayPointList{}), nullptr);

    EXPECT_EQ(t->GetWayLine(1), nullptr);
    t->l_waylines.push_back(TWayLine::Create(1, 0, 0));
    t->l_waylines.push_back(TWayLine::Create(2, 0, 0));
    EXPECT_EQ(t->GetWayLine(2)->id, 2);
    EXPECT_EQ(t->GetWayLine(3)->id, 1);
    EXPECT_EQ(TWayPoint::Create(3, 0, 0)->Compare(*TWayPoint::Create(3, 0, 0)), -1);
}

// The answer the lookup must give: the first point in list order with an id of n or more,
// else the first point.
int FirstReaching(int n, const WayPointList &list) {
    // A plain scan, slow but easy to trust as the measure for the indexed lookup.
    for (const TWayPointRef &p : list)
        if (p->id >= n)
            return p->id;
    // -100 marks an empty list; it lies outside the ids used in these tests.
    return list.empty() ? -100 : list.front()->id;
}

// Keeps the given order, with repeats and gaps, since these are the cases the lookup has to get
// right.
WayPointList WithIds(std::initializer_list<int> ids) {
    WayPointList list;
    for (int id : ids)
        list.push_back(TWayPoint::Create(id, 0, 0));
    return list;
}

// Every n from past the highest id down to below the lowest, on both indexed lists. Asked from
// the top, the first answers after a change come from the end of the list, and a stale index
// would still find its points there.
void ExpectEveryLookup(const TTrack &t, const char *what) {
    for (const WayPointList *list : {&t.l_waypoints, &t.l_pitwaypoints})
        for (int n = 12; n >= -2; --n) {
            const TWayPointRef p = t.GetWayPoint(n, *list);
            // A null answer is turned into the same -100 that FirstReaching gives for an empty
            // list.
            EXPECT_EQ(p ? p->id : -100, FirstReaching(n, *list)) << what << ", n " << n;
        }
}

TEST(TrackLookup, RacingLineAndPitLaneAnswerByListOrderWhateverTheIds) {
    const struct {
        const char *what;
        std::initializer_list<int> ids;
    } cases[] = {
        {"counting", {1, 2, 3, 4, 5, 6}},
        {"gaps", {1, 2, 5, 9}},
        {"unordered", {5, 1, 2, 7, 3}},
        {"repeated", {1, 2, 2, 3, 3, 4}},
        {"from zero", {0, 1, 2, 3}},
        {"falling", {9, 7, 4, 2}},
        {"one point", {4}},
        {"none", {}},
    };
    // In "unordered", 4 gives 5, 6 gives 7 and 8 goes round to 5. In "falling", the first point,
    // 9, reaches every n up to 9, and higher ones go round to it as well.
    for (const auto &c : cases) {
        auto t = tracktest::MakeTrack();
        t->l_waypoints = WithIds(c.ids);
        t->l_pitwaypoints = WithIds(c.ids);
        ExpectEveryLookup(*t, c.what);
    }
}

// The editor changes the racing line while cars drive it (the test drive), and tests and
// tools set the lists by hand: each change is followed by the next answer.
TEST(TrackLookup, RacingLineAndPitLaneFollowEveryChange) {
    auto t = tracktest::MakeTrack();
    // Puts both lists back to 1 to 5 and asks every n once, so a lookup prepared from the old ids
    // exists before each change.
    const auto reset = [&] {
        t->l_waypoints = WithIds({1, 2, 3, 4, 5});
        t->l_pitwaypoints = WithIds({1, 2, 3, 4, 5});
        ExpectEveryLookup(*t, "before");
    };
    EditPointer pointer;

    reset();
    // One point goes and one comes, so the length is 5 again and cannot reveal the change. The
    // list is now 1, 2, 3, 4, 0, and asking for 5 must go round to 1.
    for (WayPointList *list : {&t->l_waypoints, &t->l_pitwaypoints}) {
        t->DeleteWayPoint(*list);
        pointer.shift = true; // the new point takes id 0
        t->PlaceWayPoint(*list, pointer);
    }
    ExpectEveryLookup(*t, "last point replaced in the editor");

    reset();
    t->l_waypoints = WithIds({3, 1, 2, 9, 4});
    t->l_pitwaypoints = WithIds({1, 2, 7, 4, 5});
    ExpectEveryLookup(*t, "replaced by hand");

    // A copy of the same length is written into the list's own storage.
    reset();
    const WayPointList racing = WithIds({3, 1, 2, 9, 4});
    const WayPointList pit = WithIds({1, 2, 7, 4, 5});
    t->l_waypoints = racing;
    t->l_pitwaypoints = pit;
    ExpectEveryLookup(*t, "copied over by hand, same length");

    reset();
    // The ids change through the points, while the lists keep their storage, length and pointers.
    // WayPointsEdited has to be called after such an edit; then 2 is answered by 7 on the racing
    // line, and 3 by 9 in the pit lane.
    t->l_waypoints[1]->id = 7;
    t->l_pitwaypoints[2]->id = 9;
    t->WayPointsEdited();
    ExpectEveryLookup(*t, "ids changed in place, then told");

    reset();
    auto other = tracktest::MakeTrack();
    // Again five points in each list, so loading must renew the lookup without a change in length
    // to go by.
    other->l_waypoints = WithIds({2, 4, 6, 8, 10});
    other->l_pitwaypoints = WithIds({5, 4, 3, 2, 1});
    const auto bytes = EncodeTrack(*other);
    DecodeTrack(*t, bytes.data(), bytes.size());
    ExpectEveryLookup(*t, "another track loaded");

    reset();
    // With both lists empty each lookup must give null rather than a point remembered from before.
    t->ClearTrack();
    ExpectEveryLookup(*t, "cleared");
    // The lists start again shorter than before, so places beyond the second must be forgotten.
    t->l_waypoints = WithIds({1, 2});
    ExpectEveryLookup(*t, "cleared and begun again");
}

TEST(TrackObject, ANewTrackIsEmpty) {
    auto t = tracktest::MakeTrack();
    // Goes through the cells of both levels, because an id of 0 would be a real tile and not an
    // empty cell.
    for (const auto &level : t->tile_level)
        for (const auto &column : level)
            for (const TTileData &c : column) {
                EXPECT_EQ(c.id, -1);
                EXPECT_EQ(c.rotation, 0);
                EXPECT_EQ(c.parentx, -1);
                EXPECT_EQ(c.parenty, -1);
            }
    EXPECT_EQ(t->totallaps, 10);
    EXPECT_TRUE(t->l_objects.empty() && t->l_waylines.empty() && t->l_waypoints.empty() && t->l_pitwaypoints.empty() &&
                t->l_wallpoints.empty());
    // A new line has its start but no end, shown by -1.
    EXPECT_EQ(TWayLine::Create(1, 5, 6)->x2, -1);
}

TEST_F(TrackLoad, HostileTrackFilesAreRefusedWithAMessageAtOnceAndTheTrackIsKept) {
    // A good track is loaded first, so that a refused file which still cleared or replaced it
    // would be noticed.
    WriteTrack("user/Tracks/Good.trk", 4242);
    auto t = tracktest::MakeTrack();
    ASSERT_EQ(t->LoadTrack("Good", 0), 0);
    sys::SetLogging(true);
    // The files are written into the user's track folder, where the search outside a career looks
    // first.
    for (const kvtest::HostileFile &file : kvtest::MakeHostileFiles(dir_.Path("user/Tracks"), ".trk")) {
        SCOPED_TRACE(file.label);
        messages_.clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(t->LoadTrack(file.stem, 0), -1);
        // Timed with the steady clock, so a change of the system time cannot disturb it. The
        // second is an upper limit against a file that makes the reader run on.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_FALSE(ended_) << "outside a career the game goes on";
        EXPECT_EQ(Marker(*t), 4242) << "the loaded track is not replaced by a blank one";
        // For this one the name is what is refused, so the message says that the track does not
        // exist and the log check below is skipped.
        if (file.stem == "Two\nLines") {
            // No name of a track holds a line break: there is no such track.
            EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_TRACKDOESNOTEXIST:" + file.stem});
            continue;
        }
        EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_TRACKUNREADABLE:" + file.stem});
        // The log gives the file's path, while the message names just the track.
        EXPECT_NE(sys::LogCapture().find(file.path + " refused: the file "), std::string::npos);
    }
    sys::SetLogging(false);
    // A track past what its grid and records can fill, in the career's own folder, ends it as a
    // missing one does.
    gQuickRace = 0;
    // In a career the mod's folder is searched first, so the oversized file is met before the
    // built-in week 3.
    gModLoc = dir_.Path("mod/");
    dir_.MakeDir("mod/Media/Tracks");
    {
        // One byte over the largest size a track file may have.
        std::vector<unsigned char> big(kMaxTrackFileBytes + 1, 0);
        dir_.Write("mod/Media/Tracks/Track_3.trk", std::string(big.begin(), big.end()));
    }
    messages_.clear();
    // The search does not go on to the built-in track after a refused file: the load fails and the
    // career ends.
    EXPECT_EQ(t->LoadTrack("", 3), -1);
    EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_TRACKUNREADABLE:Track_3"});
    EXPECT_TRUE(ended_);
}

} // namespace
