// The backgrounds and casino pictures decoded on workers while the splash shows: the loaders get
// the same pixels as when they decode one by one, and every picture decoded ahead is asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "career/season/hub_gadgets.h"
#include "casino/banner.h"
#include "casino/cards.h"
#include "casino/casino_screens.h"
#include "config/folders.h"
#include "frontend/front_gadgets.h"
#include "platform/decode_ahead.h"
#include "startup/casino_setup.h"
#include "startup/startup_phases.h"
#include "support/gl_fixture.h"

namespace {

// Flattens frame 0 into one list of values and appends the width, so two pictures with equally
// many pixels but another shape, such as 2 x 3 and 3 x 2 in one colour, still compare unequal. A
// null reference gives an empty list, which ExpectSamePixels takes as a picture that did not load.
std::vector<uint32_t> Pixels(const gfx::ImageRef &image) {
    if (!image)
        return {};
    const gfx::Pixmap &p = image->FramePixmap(0);
    std::vector<uint32_t> pixels(p.Pixels(), p.Pixels() + static_cast<size_t>(p.Width()) * p.Height());
    pixels.push_back(static_cast<uint32_t>(p.Width()));
    return pixels;
}

class LoadingAhead : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        savedAppLoc_ = gAppLoc;
        gAppLoc = KV_SOURCE_DIR "/data/";
        run_.dataLoc = gAppLoc;
        gfx::SetMaskColour(255, 0, 255);
    }
    void TearDown() override {
        // Whatever a failed test left waiting is dropped here, so it cannot count towards the next
        // test's DecodedAheadWaiting().
        sys::DropDecodedAhead();
        gAppLoc = savedAppLoc_;
        RecordingDisplayTest::TearDown();
    }

    // Runs `load` one by one and then after `ahead` was queued, and answers both sets of pixels.
    template <typename Collect>
    void ExpectSamePixels(const std::function<void()> &load, std::vector<sys::AheadItem> ahead, Collect collect) {
        // This load has to come before DecodeAhead, or the baseline would itself be built from
        // pictures decoded ahead.
        load();
        const std::vector<std::vector<uint32_t>> oneByOne = collect();
        sys::DecodeAhead(std::move(ahead));
        load();
        const std::vector<std::vector<uint32_t>> decodedAhead = collect();
        EXPECT_EQ(sys::DecodedAheadWaiting(), 0u) << "a picture was decoded ahead that nobody asked for";
        // The loop below indexes both lists with one counter, so a difference in length has to
        // stop the test here.
        ASSERT_EQ(decodedAhead.size(), oneByOne.size());
        for (size_t i = 0; i < oneByOne.size(); ++i) {
            // Two failed loads would give two empty lists that compare equal, hence the separate
            // check.
            EXPECT_FALSE(oneByOne[i].empty()) << "picture " << i << " did not load";
            EXPECT_TRUE(decodedAhead[i] == oneByOne[i]) << "picture " << i;
        }
    }

    StartupRun run_;
    std::string savedAppLoc_;
};

TEST_F(LoadingAhead, BackgroundsMatchTheOnesDecodedOneByOne) {
    gfx::ImageRef *const backgrounds[] = {
        &img_Bg,       &img_Bg_Home, &img_Bg_Finances, &img_Bg_Tracks,     &img_Bg_Teams,          &img_Bg_News,
        &imgBg_Casino, &imgBg_Felt,  &imgBg_FeltBlue,  &imgBg_SlotMachine, &imgBg_SlotMachineMini,
    };
    ExpectSamePixels(
        [&] {
            // Clearing the references first means the second collect cannot pick up a picture kept
            // from the first load and compare it with itself.
            for (gfx::ImageRef *picture : backgrounds)
                picture->reset();
            LoadScreenBackgrounds(run_);
            RetryCasinoBackgrounds();
        },
        BackgroundAheadItems(run_),
        [&] {
            std::vector<std::vector<uint32_t>> all;
            for (const gfx::ImageRef *picture : backgrounds)
                all.push_back(Pixels(*picture));
            return all;
        });
}

TEST_F(LoadingAhead, CardsAndBannersMatchTheOnesDecodedOneByOne) {
    // The layout sets the table centre that the banners are placed around, so it goes before
    // MakeResultBanners.
    SetBlackjackTableLayout(800, 600);
    ExpectSamePixels(
        [] {
            LoadCardPictures();
            MakeResultBanners();
        },
        CasinoPictureAheadItems(),
        [] {
            // The order here gives the index in a failure message: picture 0 is the card back,
            // picture 1 is CardImg[0], and the five banners come last.
            std::vector<std::vector<uint32_t>> all{Pixels(Back)};
            for (const gfx::ImageRef &card : CardImg)
                all.push_back(Pixels(card));
            for (const gfx::ImageRef *banner : {&BustImg, &BlackjackImg, &WinImg, &LoseImg, &TieImg})
                all.push_back(Pixels(*banner));
            return all;
        });
}

} // namespace
