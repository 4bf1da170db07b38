// The replay file: what a recorded race writes, reading it back, and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "car/car.h"
#include "career/driver.h"
#include "race/race_order.h"
#include "race/replay/recording.h"
#include "race/replay/replay_file.h"
#include "race/replay/replay_session.h"
#include "unit/race/race_fixture.h"

namespace {

// The decoder takes unsigned bytes while the tests build their files as strings; the conversion
// keeps the bit pattern of values above 0x7F.
std::vector<std::uint8_t> Bytes(const std::string &s) {
    return {s.begin(), s.end()};
}

// The tyre type is 1 because a new frame has 0: a lost last byte can then be told from one that
// was read.
TReplayFrame Frame(std::uint8_t id, float x) {
    TReplayFrame f;
    f.id = id;
    f.x = x;
    f.tyretype = 1;
    return f;
}

// Two cars, ids 9 and 4; car 9 has two frames, car 4 one.
replay::ReplayData Small() {
    replay::ReplayData d;
    d.trackName = "Oval";
    // The unequal frame counts and distinct x values reveal a frame that lands in the wrong car's
    // list. The ids descend, as they do in a captured session.
    d.cars.push_back({"Nine", 9, 1, 3, 1, {Frame(9, 1.0f), Frame(9, 2.0f)}});
    d.cars.push_back({"Four", 4, 2, 5, 0, {Frame(4, 3.0f)}});
    return d;
}

class ReplayFile : public racetest::RaceTest {
protected:
    // A race of three cars, ids 3, 21 and 7 in list order, driven for a few recorded steps.
    void RecordRace(int steps) {
        // These ids are in neither rising nor falling order, so the sequence 21, 7, 3 expected
        // later can only come from sorting.
        for (int id : {3, 21, 7}) {
            TCar &car = AddCar(id == 21 ? 1 : 0, static_cast<float>(id), 0.0f);
            car.mydriver->id = id;
            car.mydriver->name = "Driver " + std::to_string(id);
            // The expected header is built on these formulas: id 21 gives team 21 % 12 + 1 = 10
            // and seat 21 % 2 + 1 = 2. A change here must be carried over to the tuples in the
            // test.
            car.mydriver->team = id % 12 + 1;
            car.mydriver->drivernumber = id % 2 + 1;
        }
        GetCarHooks().compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
        track->name = "Track_3";
        // RecordAllCars appends frames only in driving mode and past the grid, so both values must
        // be set before the loop or the cars end up without frames.
        track->mode = CMODE_DRIVING;
        track->racestatus = CRACE_RUNNING;
        for (int step = 0; step < steps; ++step) {
            for (const TCarRef &car : *TCar::list) {
                car->x += 1.5f;
                // Place and gassing change from step to step so that neighbouring frames differ.
                // The place stays within 1 to 3 (id 7 at step 0 gives 2) and the gassing cycles
                // through -1, 0 and 1.
                car->position = (car->mydriver->id + step) % 3 + 1;
                car->gassing = step % 3 - 1;
            }
            replay::RecordAllCars();
        }
    }
    kvtest::TempFolder files;
};

// Follows one race through the whole chain: capture, encoding against a header built by hand,
// writing, reading back, and making cars from the result.
TEST_F(ReplayFile, ARecordedRaceIsWrittenByDescendingDriverIdAndReadsBackTheSame) {
    RecordRace(50);
    // Capturing sorts the live car list itself and does not restore the old order, which is why
    // the ids are read from TCar::list afterwards.
    const replay::ReplayData saved = replay::CaptureSession();
    ASSERT_EQ(saved.cars.size(), 3u);
    EXPECT_EQ(TCar::sortby, 10) << "the list stays in the file's order";
    std::vector<int> ids;
    for (const TCarRef &car : *TCar::list) {
        ids.push_back(car->mydriver->id);
    }
    EXPECT_EQ(ids, (std::vector<int>{21, 7, 3}));

    const std::string body = replay::EncodeReplay(saved);
    // Name line, then id, seat, team and controller bytes.
    std::string header = "Track_3\r\n";
    // The number of cars is a single byte straight after the track line.
    header.push_back(3);
    for (const auto &[name, id, seat, team, controller] :
         {std::tuple{"Driver 21", 21, 2, 10, 1}, {"Driver 7", 7, 2, 8, 0}, {"Driver 3", 3, 2, 4, 0}}) {
        header += std::string(name) + "\r\n";
        for (int b : {id, seat, team, controller}) {
            header.push_back(static_cast<char>(b));
        }
    }
    // The frames follow the header without separators: 3 cars times 50 steps times 38 bytes is
    // 5700 bytes.
    ASSERT_EQ(body.size(), header.size() + 3 * 50 * TReplayFrame::kRecordSize);
    EXPECT_EQ(body.substr(0, header.size()), header);
    // The id is the first byte of a frame record, so this one byte names the owner of the first
    // frame.
    EXPECT_EQ(static_cast<std::uint8_t>(body[header.size()]), 21) << "all of car 21's frames come first";

    const std::string path = files.Path("Race.rep");
    ASSERT_TRUE(replay::WriteReplayFile(path, saved));
    std::optional<replay::ReplayData> loaded = replay::ReadReplayFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, saved);

    // Loaded as a session of its own: new drivers and cars, each with its frames.
    ResetCarState();
    TCar::list.emplace();
    // The loaded data is moved into the cars, so the checks below compare with saved, which was
    // found equal to it above.
    replay::MakeReplayCars(std::move(*loaded));
    ASSERT_EQ(TCar::list->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TCar &car = *(*TCar::list)[i];
        SCOPED_TRACE(car.mydriver->name);
        EXPECT_EQ(car.mydriver->id, saved.cars[i].driverId);
        EXPECT_EQ(car.mydriver->drivernumber, saved.cars[i].driverNumber);
        EXPECT_EQ(car.controller, saved.cars[i].controller);
        EXPECT_EQ(*car.l_ReplayFrames, saved.cars[i].frames);
    }
}

// Writing does not create folders on the way, and reading a file that is not there gives an empty
// optional.
TEST_F(ReplayFile, AFailedWriteIsReportedAndLeavesNoFile) {
    EXPECT_FALSE(replay::WriteReplayFile(files.Path("missing/folder/Race.rep"), Small()));
    EXPECT_FALSE(std::filesystem::exists(files.Path("missing")));
    EXPECT_FALSE(replay::ReadReplayFile(files.Path("none.rep")));
}

TEST(ReplayFileDamage, WholeFramesLoadAndABrokenHeaderIsRefused) {
    const std::string good = replay::EncodeReplay(Small());
    // Small() has three frames of fixed size, so whatever precedes them is header: 6 bytes of
    // track line, 1 of count and 10 for each of the two cars, 27 in all. Cutting at header - 2
    // thus removes the last two bytes of the second car record.
    const std::size_t header = good.size() - 3 * TReplayFrame::kRecordSize;
    // The temporary record lives until the end of this statement, long enough for the string to
    // copy its bytes.
    const std::string stranger(reinterpret_cast<const char *>(Frame(77, 9.0f).ToRecord().data()),
                               TReplayFrame::kRecordSize);
    // Header damage refuses the file, while damaged or unknown frames are merely dropped. Keeping
    // 38 + 20 bytes of frames leaves one whole frame and loses the partial one. The literals are
    // split or given a length on purpose: "\x05A" would be read as one hex escape, and the zero
    // count byte would end a plain C string, hence the explicit 7.
    struct Case {
        const char *what;
        std::string bytes;
        bool loads;
        std::vector<std::size_t> frames; // per car when it loads
    } cases[] = {
        {"whole file", good, true, {2, 1}},
        {"empty file", "", false, {}},
        {"track line without a car count", "Oval\r\n", false, {}},
        {"cut inside the second car record", good.substr(0, header - 2), false, {}},
        {"count above the records there are", std::string("Oval\r\n\x05") + "A\r\n\x01\x01\x01\x01", false, {}},
        {"header only", good.substr(0, header), true, {0, 0}},
        {"cut inside the second frame", good.substr(0, header + 38 + 20), true, {1, 0}},
        {"last frame without its tyre byte", good.substr(0, good.size() - 1), true, {2, 1}},
        {"frame of an id no car has", good.substr(0, header + 38) + stranger + good.substr(header + 38), true, {2, 1}},
        {"no cars but frames", std::string("Oval\r\n\x00", 7) + good.substr(header), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = Bytes(c.bytes);
        const std::optional<replay::ReplayData> d = replay::DecodeReplay(bytes);
        ASSERT_EQ(d.has_value(), c.loads);
        if (!d) {
            continue;
        }
        std::vector<std::size_t> frames;
        for (const replay::CarRecord &car : d->cars) {
            frames.push_back(car.frames.size());
            for (const TReplayFrame &f : car.frames) {
                // Frames are handed to cars by id, so the one with id 77 must not turn up in
                // either list, and the frames after it must still be read.
                EXPECT_EQ(f.id, car.driverId);
            }
        }
        EXPECT_EQ(frames, c.frames);
    }
    // The byte cut off belongs to the last frame in the file, the single one of car 4. It was
    // written as 1, so 0 shows the default staying in place.
    const auto cut = replay::DecodeReplay(Bytes(good.substr(0, good.size() - 1)));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->cars[1].frames[0].tyretype, 0) << "the missing tyre byte reads as soft";
}

// Cleaning strips dots and slashes, so "../../etc" becomes "etc", while ".." has nothing left and
// falls back to "Replay". The mod's name is added in brackets afterwards, also to the fallback.
TEST(ReplayNames, TypedNamesAreCleanedAndOutsideNamesNeverLeaveTheirFolder) {
    struct Clean {
        const char *typed;
        const char *mod;
        const char *name;
    } cleans[] = {
        {"", "", "Replay"},
        {" lap", "", "Replay"},
        {"0 best", "", "Replay"},
        {"1", "", "1"},
        {"My.best,lap:|/\\run", "", "Mybestlaprun"},
        {"../../etc", "", "etc"},
        {"..", "", "Replay"},
        {"Zed", "Classic", "Zed (Classic)"},
        {"", "Classic", "Replay (Classic)"},
    };
    for (const Clean &c : cleans) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(replay::CleanReplayName(c.typed, c.mod), c.name);
        // Ties the two functions together: a name produced by cleaning must pass the check applied
        // to names from outside.
        EXPECT_TRUE(replay::IsPlainFileName(replay::CleanReplayName(c.typed, c.mod)));
    }
    struct Plain {
        // A std::string, because one case holds a zero byte in the middle; through a char pointer
        // it would shrink to "a" and count as plain.
        std::string name;
        bool plain;
    } plains[] = {
        {"Track_3", true}, {"", false},     {"../Track_3", false},           {"a/b", false},
        {"a\\b", false},   {"a..b", false}, {std::string("a\0b", 3), false}, {"Track 3 (v2)", true},
    };
    for (const Plain &p : plains) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(replay::IsPlainFileName(p.name), p.plain);
    }
}

} // namespace
