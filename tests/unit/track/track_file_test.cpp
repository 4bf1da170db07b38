// The track file: byte-exact round trips, its size, its records and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "config/folders.h"
#include "support/temp_folder.h"
#include "track/track_file.h"
#include "track/track_hooks.h"
#include "track_fixture.h"

namespace {

// Builds track files number by number or with EncodeTrack, and checks what DecodeTrack makes of
// them when they are whole, cut short, oversized or hold bad values. A file is a fixed grid of
// 1440 cells of 16 bytes, followed by records that start with a tag. Its numbers are 32-bit
// integers with the low byte first, which is how PutInt appends them; EmptyGrid supplies the grid
// and the tests add records behind it. The SaveTrack tests go through real files, in a temporary
// folder, with the message hook replaced by one that notes the question and gives a set answer.
void PutInt(std::vector<unsigned char> &b, int32_t v) {
    // Shifting the unsigned value makes negative numbers come out as two's complement: -1 gives FF
    // four times, and 360 gives 68 01 00 00.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

// 2 levels of 30 columns of 24 rows make 1440 cells, or 23040 bytes. An empty cell is id -1,
// rotation 0 and no parent (-1, -1).
std::vector<unsigned char> EmptyGrid() {
    std::vector<unsigned char> b;
    for (int i = 0; i < 1440; ++i) {
        PutInt(b, -1);
        PutInt(b, 0);
        PutInt(b, -1);
        PutInt(b, -1);
    }
    return b;
}

// A 2 x 2 tile at column 3, row 4 of the track level, a base tile, and every kind of record.
void Furnish(TTrack &t) {
    // The order is id, rotation, parentx, parenty. A rotation of 360 must come back as 360, not
    // reduced to 0.
    t.tile_level[0][0][0] = {2, 360, -1, -1};
    t.tile_level[1][3][4] = {1, 90, -1, -1};
    // The other three cells under the 2 x 2 tile have no id of their own and point to the cell
    // that holds it, (3, 4).
    t.tile_level[1][4][4] = {-1, 0, 3, 4};
    t.tile_level[1][3][5] = {-1, 0, 3, 4};
    t.tile_level[1][4][5] = {-1, 0, 3, 4};
    auto o = std::make_shared<TTileData>();
    *o = {3, 345, 7000, 6000};
    // Objects use the same struct as cells, but their parent fields may lie far outside the 30 by
    // 24 grid, so the range check for cells must not be applied to them.
    t.l_objects.push_back(o);
    auto l = TWayLine::Create(1, 10, 20);
    l->x2 = 30;
    l->y2 = 40;
    t.l_waylines.push_back(l);
    t.l_waylines.push_back(TWayLine::Create(2, 50, 60)); // left open in the editor
    t.l_waypoints.push_back(TWayPoint::Create(1, 100, 200));
    t.l_waypoints.push_back(TWayPoint::Create(2, 300, 400));
    t.l_pitwaypoints.push_back(TWayPoint::Create(1, 500, 600));
    t.l_wallpoints.push_back(TWayPoint::Create(1, 1, 2));
    // Id 0 between 1 and 3 shows that ids are stored as they are and not renumbered.
    t.l_wallpoints.push_back(TWayPoint::Create(0, 3, 4));
    t.l_wallpoints.push_back(TWayPoint::Create(3, 5, 6));
}

TEST(TrackFile, SavedAndReadBackGivesTheSameTrackAndTheSameBytes) {
    auto t = tracktest::MakeTrack();
    Furnish(*t);
    const std::vector<unsigned char> bytes = EncodeTrack(*t);
    EXPECT_EQ(bytes.size(), 23040u + 20 * 1 + 24 * 2 + 16 * (2 + 1 + 3));

    auto u = tracktest::MakeTrack();
    DecodeTrack(*u, bytes.data(), bytes.size());
    // Encoding the decoded track again also covers the fields that are not checked one by one
    // below.
    EXPECT_EQ(EncodeTrack(*u), bytes);
    EXPECT_EQ(u->tile_level[1][3][4].id, 1);
    EXPECT_EQ(u->tile_level[1][3][4].rotation, 90);
    EXPECT_EQ(u->tile_level[1][4][5].parentx, 3);
    EXPECT_EQ(u->tile_level[1][4][5].parenty, 4);
    EXPECT_EQ(u->tile_level[0][0][0].rotation, 360);
    ASSERT_EQ(u->l_waylines.size(), 2u);
    // The line left open keeps -1 as its end.
    EXPECT_EQ(u->l_waylines[1]->x2, -1);
    ASSERT_EQ(u->l_wallpoints.size(), 3u);
    EXPECT_EQ(u->l_wallpoints[1]->id, 0);
    EXPECT_EQ(u->l_objects[0]->parentx, 7000);
}

TEST(TrackFile, CellsLieLevelThenColumnThenRowAndAnEmptyCellIsItsSixteenBytes) {
    auto t = tracktest::MakeTrack();
    t->tile_level[1][2][5] = {7, 180, -1, -1};
    const std::vector<unsigned char> bytes = EncodeTrack(*t);
    ASSERT_EQ(bytes.size(), 23040u);
    const unsigned char empty[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes.data(), empty, 16), 0);
    // The cell's place is level * 30 + column, times 24, plus the row: (32 * 24 + 5) * 16 = 12368.
    const size_t at = ((1 * 30 + 2) * 24 + 5) * 16;
    EXPECT_EQ(bytes[at], 7);
    // The rotation is the cell's second number, 4 bytes in; 180 fits into its low byte.
    EXPECT_EQ(bytes[at + 4], 180);
}

TEST(TrackFile, RecordsLandInTheirListsInFileOrderAndStrangersAreSkipped) {
    std::vector<unsigned char> b = EmptyGrid();
    // Tags are 1 for an object, 2 for a line, 3 for a racing point, 4 for a pit point and 5 for a
    // wall point.
    PutInt(b, 3), PutInt(b, 1), PutInt(b, 10), PutInt(b, 11);
    PutInt(b, 6);                                                          // unknown: only the tag is consumed
    // The dropped object's fields must still be consumed. Otherwise its numbers would be taken for
    // tags and the records after it would be misread.
    PutInt(b, 1), PutInt(b, -1), PutInt(b, 0), PutInt(b, 5), PutInt(b, 5); // object -1 is dropped
    PutInt(b, 5), PutInt(b, 1), PutInt(b, 7), PutInt(b, 8);
    PutInt(b, 1), PutInt(b, 2), PutInt(b, 15), PutInt(b, 64), PutInt(b, 64);
    PutInt(b, 3), PutInt(b, 2), PutInt(b, 20), PutInt(b, 21);
    PutInt(b, 4), PutInt(b, 1), PutInt(b, 30), PutInt(b, 31);
    auto t = tracktest::MakeTrack();
    t->l_waypoints.push_back(TWayPoint::Create(9, 9, 9)); // the previous track's lists go
    DecodeTrack(*t, b.data(), b.size());
    ASSERT_EQ(t->l_waypoints.size(), 2u);
    EXPECT_EQ(t->l_waypoints[0]->x, 10);
    // The second racing point comes after records of other kinds; each list keeps the order of the
    // file.
    EXPECT_EQ(t->l_waypoints[1]->x, 20);
    ASSERT_EQ(t->l_objects.size(), 1u);
    EXPECT_EQ(t->l_objects[0]->id, 2);
    EXPECT_EQ(t->l_wallpoints.size(), 1u);
    EXPECT_EQ(t->l_pitwaypoints.size(), 1u);
    EXPECT_TRUE(t->l_waylines.empty());
}

TEST(TrackFile, DamagedFilesReadWhatIsWholeAndNothingBeyond) {
    std::vector<unsigned char> whole = EmptyGrid();
    whole[0] = 1; // cell (0, 0, 0) holds tile 1
    whole[1] = whole[2] = whole[3] = 0;
    PutInt(whole, 3), PutInt(whole, 1), PutInt(whole, 10), PutInt(whole, 11);
    PutInt(whole, 2), PutInt(whole, 1), PutInt(whole, 1), PutInt(whole, 2), PutInt(whole, 3), PutInt(whole, 4);
    // The grid and the first racing point, 23056 bytes; the line after it brings the whole file to
    // 23080.
    const size_t firstRecordEnd = 23040 + 16;
    // The number of bytes kept, then the racing points, lines and id of the first cell that must
    // come out of them.
    struct Case {
        const char *what;
        size_t size;
        size_t points, lines;
        int firstCell;
    };
    const Case cases[] = {
        {"nothing at all", 0, 0, 0, -1},
        {"half a cell", 10, 0, 0, -1},
        {"one cell", 16, 0, 0, 1},
        {"the grid and half a tag", 23042, 0, 0, 1},
        {"a tag without its fields", 23044, 0, 0, 1},
        {"one whole record and part of the next", firstRecordEnd + 10, 1, 0, 1},
        {"everything", whole.size(), 1, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Copied into a buffer of exactly that size, so a read past it shows under the sanitizer.
        std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(c.size));
        auto t = tracktest::MakeTrack();
        t->tile_level[1][29][23] = {5, 0, -1, -1}; // an unread cell does not keep the old track
        DecodeTrack(*t, cut.data(), cut.size());
        // Ten bytes hold the whole id 1 but not the whole cell, so the cell must stay at -1.
        EXPECT_EQ(t->tile_level[0][0][0].id, c.firstCell);
        EXPECT_EQ(t->tile_level[1][29][23].id, -1);
        EXPECT_EQ(t->l_waypoints.size(), c.points);
        EXPECT_EQ(t->l_waylines.size(), c.lines);
    }
}

// A file of millions of racing points once filled memory; reading stops at the cap, and the
// stranger tags in between do not count towards it.
TEST(TrackFile, RecordsPastTheCapAreDropped) {
    std::vector<unsigned char> b = EmptyGrid();
    // Half of the kMaxTrackRecords + 10 entries are points, kMaxTrackRecords / 2 + 5 of them. If
    // strange tags counted, the cap would cut the last five off.
    for (size_t i = 0; i < kMaxTrackRecords + 10; ++i) {
        if (i % 2 == 0)
            PutInt(b, 3), PutInt(b, static_cast<int32_t>(i)), PutInt(b, 1), PutInt(b, 2); // a racing point
        else
            PutInt(b, 6); // a tag we do not know
    }
    for (size_t i = 0; i < kMaxTrackRecords / 2; ++i)
        PutInt(b, 4), PutInt(b, 1), PutInt(b, 2), PutInt(b, 3); // pit points, the last few past the cap
    // The cap has been reached by now, so this line must not be read although it is whole.
    PutInt(b, 2), PutInt(b, 7), PutInt(b, 1), PutInt(b, 2), PutInt(b, 3), PutInt(b, 4);
    auto t = tracktest::MakeTrack();
    DecodeTrack(*t, b.data(), b.size());
    EXPECT_EQ(t->l_waypoints.size(), kMaxTrackRecords / 2 + 5) << "unknown tags do not count";
    // The cap is shared between the lists: the racing points took five more than half of it, so
    // five fewer than half remain for the pit.
    EXPECT_EQ(t->l_pitwaypoints.size(), kMaxTrackRecords / 2 - 5);
    EXPECT_TRUE(t->l_waylines.empty());
}

TEST(TrackFile, ParentLinksOutsideTheGridReadAsNone) {
    std::vector<unsigned char> b = EmptyGrid();
    // Overwrites one cell of the grid in place. The index counts cells from the start of the file,
    // so 1 to 4 are rows 1 to 4 of column 0 on level 0.
    auto setCell = [&](int index, int32_t id, int32_t px, int32_t py) {
        std::vector<unsigned char> cell;
        PutInt(cell, id), PutInt(cell, 0), PutInt(cell, px), PutInt(cell, py);
        std::copy(cell.begin(), cell.end(), b.begin() + index * 16);
    };
    // Columns run from 0 to 29, so 30 is the first value outside.
    setCell(1, -1, 30, 0);
    setCell(2, -1, 0, -7);
    setCell(3, -1, 2, 3);
    setCell(4, -9, -1, -1);
    auto t = tracktest::MakeTrack();
    DecodeTrack(*t, b.data(), b.size());
    EXPECT_EQ(t->tile_level[0][0][1].parentx, -1);
    EXPECT_EQ(t->tile_level[0][0][2].parenty, -1);
    EXPECT_EQ(t->tile_level[0][0][3].parentx, 2);
    // An id of -9 reads as -1, the mark of an empty cell.
    EXPECT_EQ(t->tile_level[0][0][4].id, -1);
}

// Sends saving into a temporary folder with a "Tracks" folder inside, and keeps the message keys
// SaveTrack asks with.
class SaveTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = gSaveloc;
        gSaveloc = dir_.Root() + "/";
        dir_.MakeDir("Tracks");
        // The hook captures this fixture, which is why TearDown has to reset it before the fixture
        // goes away.
        GetTrackHooks().doMessage = [this](const std::string &key, int, const std::string &) {
            asked_.push_back(key);
            return answer_;
        };
    }
    void TearDown() override {
        gSaveloc = saved_;
        ResetTrackHooks();
    }
    kvtest::TempFolder dir_;
    std::string saved_;
    std::vector<std::string> asked_;
    // 1 agrees to replace an existing track and 0 refuses.
    int answer_ = 1;
};

TEST_F(SaveTrackTest, WritesIntoTheUserTracksFolderAndAsksBeforeReplacing) {
    auto t = tracktest::MakeTrack();
    Furnish(*t);
    // 0 means saved. No file of that name exists yet, so nothing is asked.
    EXPECT_EQ(t->SaveTrack("Mine"), 0);
    EXPECT_TRUE(asked_.empty());
    const auto first = dir_.Read("Tracks/Mine.trk");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), EncodeTrack(*t).size());

    t->l_objects.clear();
    answer_ = 0;
    EXPECT_NE(t->SaveTrack("Mine"), 0);
    EXPECT_EQ(asked_, std::vector<std::string>{"CMESSAGE_OVERWRITETRACK"});
    // After a refusal the file must still hold the first version byte for byte, although the track
    // in memory has lost its object.
    EXPECT_EQ(dir_.Read("Tracks/Mine.trk"), first);

    answer_ = 1;
    EXPECT_EQ(t->SaveTrack("Mine"), 0);
    // 20 bytes fewer than before, the removed object. The file is replaced as a whole, with no
    // tail of the longer one left.
    EXPECT_EQ(dir_.Read("Tracks/Mine.trk")->size(), 23040u + 24 * 2 + 16 * 6);
}

TEST_F(SaveTrackTest, NamesThatLeaveTheFolderAndUnwritableFoldersAreReported) {
    auto t = tracktest::MakeTrack();
    // Both kinds of slash are refused, as are the two dot names, and the message comes instead of
    // a write.
    for (const char *name : {"../Escape", "a/b", "a\\b", "..", "."}) {
        SCOPED_TRACE(name);
        asked_.clear();
        EXPECT_NE(t->SaveTrack(name), 0);
        EXPECT_EQ(asked_, std::vector<std::string>{"CMESSAGE_TRACKNAMEINVALID"});
    }
    // This folder does not exist, so a valid name gets as far as writing and fails there, with a
    // different message.
    gSaveloc = dir_.Path("missing/");
    asked_.clear();
    EXPECT_NE(t->SaveTrack("Fine"), 0);
    EXPECT_EQ(asked_, std::vector<std::string>{"CMESSAGE_TRACKNOTSAVED"});
}

} // namespace
