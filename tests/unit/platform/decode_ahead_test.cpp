// Work decoded on worker threads and taken by name: each name answers its own job once, a job
// that fails answers null, results nobody takes are dropped, and the workers run only a budget
// ahead of the taker without ever leaving it waiting for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/decode_ahead.h"
#include "platform/pixmap.h"
#include "support/temp_folder.h"

namespace {

sys::AheadItem Number(const std::string &key, int value, std::atomic<int> *runs = nullptr, size_t bytes = 0) {
    return {key, [value, runs, bytes] {
                if (runs)
                    ++*runs;
                return sys::AheadResult{std::make_shared<int>(value), bytes};
            }};
}

int Taken(const std::string &key) {
    const auto result = sys::TakeDecodedAhead(key);
    if (!result)
        return -1;
    return *result ? *std::static_pointer_cast<int>(*result) : -2;
}

class DecodeAheadTest : public ::testing::Test {
protected:
    void TearDown() override { sys::DropDecodedAhead(); }
};

TEST_F(DecodeAheadTest, EachKeyAnswersItsOwnJobOnceAndTheFirstJobForAKeyWins) {
    std::vector<sys::AheadItem> items;
    for (int i = 0; i < 200; ++i)
        items.push_back(Number("n" + std::to_string(i), i));
    items.push_back(Number("n7", 1000));
    sys::DecodeAhead(std::move(items));
    sys::DecodeAhead({Number("n8", 2000), Number("late", 3)});
    // Taken out of order: each waits only for its own.
    for (int i = 199; i >= 0; --i)
        ASSERT_EQ(Taken("n" + std::to_string(i)), i);
    EXPECT_EQ(Taken("late"), 3);
    EXPECT_EQ(Taken("n7"), -1);
    EXPECT_EQ(Taken("never queued"), -1);
    EXPECT_EQ(sys::DecodedAheadWaiting(), 0u);
}

TEST_F(DecodeAheadTest, AFailingJobAnswersNullAndTheOthersStillAnswer) {
    sys::DecodeAhead({
        {"throws", []() -> sys::AheadResult { throw std::runtime_error("damaged"); }},
        {"null", [] { return sys::AheadResult{}; }},
        Number("fine", 5),
    });
    EXPECT_EQ(Taken("throws"), -2);
    EXPECT_EQ(Taken("null"), -2);
    EXPECT_EQ(Taken("fine"), 5);
}

TEST_F(DecodeAheadTest, DroppingForgetsWhatNobodyTook) {
    std::atomic<int> runs = 0;
    std::vector<sys::AheadItem> items;
    for (int i = 0; i < 50; ++i)
        items.push_back(Number("k" + std::to_string(i), i, &runs));
    sys::DecodeAhead(std::move(items));
    EXPECT_EQ(sys::DecodedAheadWaiting(), 50u);
    sys::DropDecodedAhead();
    EXPECT_EQ(sys::DecodedAheadWaiting(), 0u);
    EXPECT_EQ(Taken("k3"), -1);
    // No worker is left running a job after the drop.
    const int after = runs.load();
    EXPECT_LE(after, 50);
    EXPECT_EQ(runs.load(), after);
}

TEST_F(DecodeAheadTest, WorkersWaitAtTheBudgetAndEveryOrderOfTakingFinishes) {
    constexpr int kJobs = 200;
    constexpr size_t kBytes = 10;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    struct Case {
        const char *name;
        size_t budget;
        int first, stride; // the i-th key taken is first + i * stride, modulo the count
    };
    const Case cases[] = {
        {"a budget of one byte, in order", 1, 0, 1},
        {"a budget of one byte, last first", 1, kJobs - 1, kJobs - 1},
        {"a budget of five results, scattered", 5 * kBytes, 0, 37},
        {"a budget of five results, last first", 5 * kBytes, kJobs - 1, kJobs - 1},
        {"the default budget, scattered", sys::kDecodeAheadBudget, 0, 37},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> runs = 0;
        std::vector<sys::AheadItem> items;
        for (int i = 0; i < kJobs; ++i)
            items.push_back(Number("b" + std::to_string(i), i, &runs, kBytes));
        sys::DecodeAhead(std::move(items), c.budget);
        // Nothing is taken yet, so a bounded queue stalls after the budget's worth plus what was
        // already running; an unbounded one would have run them all by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (c.budget < kJobs * kBytes) {
            EXPECT_LE(static_cast<size_t>(runs.load()), c.budget / kBytes + cores);
        }
        // The strides are prime to the count, so every key is taken once; the ones no worker
        // reached are run by the taker.
        for (int i = 0; i < kJobs; ++i) {
            const int key = (c.first + i * c.stride) % kJobs;
            ASSERT_EQ(Taken("b" + std::to_string(key)), key);
        }
        EXPECT_EQ(runs.load(), kJobs) << "every job runs exactly once";
        EXPECT_EQ(sys::DecodedAheadWaiting(), 0u);
        sys::DropDecodedAhead();
    }
}

TEST_F(DecodeAheadTest, APictureDecodedAheadIsTheOneLoadPixmapAnswers) {
    kvtest::TempFolder dir;
    gfx::Pixmap picture(3, 2, 0xFF102030u);
    picture.WritePixel(2, 1, 0x80FFEEDDu);
    const std::string path = dir.Path("p.png");
    ASSERT_TRUE(gfx::SavePixmapPNG(picture, path));
    sys::DecodeAhead({gfx::PixmapAhead(path)});
    EXPECT_EQ(sys::DecodedAheadWaiting(), 1u);
    const gfx::PixmapRef loaded = gfx::LoadPixmap(path);
    EXPECT_EQ(sys::DecodedAheadWaiting(), 0u);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ReadPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(loaded->ReadPixel(2, 1), 0x80FFEEDDu);
    // Taken once: the next load reads the file again.
    EXPECT_TRUE(gfx::LoadPixmap(path));
}

} // namespace
