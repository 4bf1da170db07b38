// On-screen messages: how one message fades in, grows and fades out over its time, how messages
// for the same point wait for each other, where the default anchor lies, and what the list does
// before it exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config_hooks.h"
#include "config/display.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/recording_backend.h"
#include "race/hud/screen_message.h"
#include "support/gl_fixture.h"

namespace {

using gfx::RecordedCall;

class ScreenMessages : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        ResetScreenMessages();
        ResetConfigHooks();
        GetConfigHooks().gameClock = [this] { return now; };
        savedW_ = screenW;
        savedH_ = screenH;
        screenW = 800;
        screenH = 600;
    }
    void TearDown() override {
        ResetScreenMessages();
        ResetConfigHooks();
        screenW = savedW_;
        screenH = savedH_;
        sys::SetLogging(false);
        RecordingDisplayTest::TearDown();
    }
    static gfx::ImageRef Picture(int w = 20, int h = 10) {
        return gfx::LoadImage(std::make_shared<gfx::Pixmap>(w, h, 0xFFFFFFFFu));
    }
    // The pictures drawn by one DrawAll at the given time.
    std::vector<RecordedCall> FrameAt(int ms) {
        now = ms;
        Recorder().ClearCalls();
        TScreenMessage::DrawAll();
        std::vector<RecordedCall> images;
        for (const RecordedCall &call : Recorder().Calls())
            if (call.kind == RecordedCall::Kind::Image)
                images.push_back(call);
        return images;
    }
    int now = 0;

private:
    int savedW_ = 0, savedH_ = 0;
};

TEST_F(ScreenMessages, AMessageFadesInGrowsAndFadesOutOverItsTime) {
    // One frame list per duration, drawn in order on one message; -1 alpha: nothing drawn.
    struct Frame {
        int at;
        float alpha, scale;
    };
    struct Case {
        int duration;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        // u = 20: fade-in up to 500 ms, fade-out from 1500 ms, scale 1.5 at the end.
        {2000,
         {{0, 0.0f, 1.0f},
          {250, 0.5f, 1.0625f},
          {1000, 0.5f, 1.25f}, // between the fades the last alpha stays
          {1750, 0.5f, 1.4375f},
          {2000, 0.0f, 1.5f},
          {2001, -1, 0}}},
        // Not a whole number of hundreds: u = 20 still, so the fade-out starts above 1.
        {2050, {{1600, 0.9f, 1.4f}, {2050, 0.0f, 1.5125f}}},
        // Under 100 ms u is 1: a 25 ms fade-in and the fade-out from 75 ms.
        {80, {{10, 0.4f, 1.05f}, {50, 0.4f, 1.25f}, {78, 0.08f, 1.39f}}},
        // No time at all: drawn invisible on its own millisecond, gone the next.
        {0, {{0, 0.0f, 1.0f}, {1, -1, 0}}},
    };
    for (const Case &c : cases) {
        ResetScreenMessages();
        now = 0;
        TScreenMessage::Create(100, 100, "", Picture(), c.duration, 1, 0);
        for (const Frame &f : c.frames) {
            const std::vector<RecordedCall> drawn = FrameAt(f.at);
            if (f.alpha < 0) {
                EXPECT_TRUE(drawn.empty()) << c.duration << " ms at " << f.at;
                EXPECT_TRUE(TScreenMessage::list->empty()) << c.duration << " ms at " << f.at;
                continue;
            }
            ASSERT_EQ(drawn.size(), 1u) << c.duration << " ms at " << f.at;
            EXPECT_NEAR(drawn[0].state.alpha, f.alpha, 1e-4) << c.duration << " ms at " << f.at;
            EXPECT_NEAR(drawn[0].state.scaleX, f.scale, 1e-4) << c.duration << " ms at " << f.at;
            EXPECT_EQ(drawn[0].state.scaleY, drawn[0].state.scaleX);
        }
        // Whatever the messages did, the next drawing starts from scale 1 and alpha 1.
        float sx = 0, sy = 0;
        gfx::GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        EXPECT_EQ(gfx::GetAlpha(), 1.0f);
    }
}

TEST_F(ScreenMessages, MessagesForOnePointQueueBehindTheOneBeforeThem) {
    // Three messages made at 0 ms, 1000 ms each; which of them show at a given time.
    struct Case {
        const char *what;
        int ax, ay, bx, by, cx, cy;
        int bStart;                                          // when B is created
        std::vector<std::pair<int, std::vector<int>>> shown; // time -> pictures' x drawn
    };
    // Each message's picture is told apart by its own width.
    const Case cases[] = {
        {"all at the default point: one after the other, 500 ms apart",
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         {{999, {1}}, {1200, {}}, {1501, {2}}, {2500, {2}}, {2800, {}}, {3000, {3}}, {4000, {3}}, {4001, {}}}},
        {"only the message just before counts: A and C show together",
         50,
         50,
         60,
         60,
         50,
         50,
         0,
         {{10, {1, 2, 3}}, {1001, {}}}},
        {"a message made exactly at the end of the one before is not held back",
         50,
         50,
         50,
         50,
         70,
         70,
         1000,
         {{1000, {1, 2, 3}}, {1001, {2}}}},
    };
    for (const Case &c : cases) {
        ResetScreenMessages();
        now = 0;
        TScreenMessage::Create(c.ax, c.ay, "", Picture(1), 1000, 1, 0);
        now = c.bStart;
        TScreenMessage::Create(c.bx, c.by, "", Picture(2), 1000, 1, 0);
        now = 0;
        TScreenMessage::Create(c.cx, c.cy, "", Picture(3), 1000, 1, 0);
        for (const auto &[at, widths] : c.shown) {
            std::vector<int> drawn;
            for (const RecordedCall &call : FrameAt(at))
                drawn.push_back(call.image->Width());
            EXPECT_EQ(drawn, widths) << c.what << ", at " << at;
        }
    }
}

TEST_F(ScreenMessages, ZeroStandsForTheDefaultAnchorOnEitherAxis) {
    struct Case {
        int w, h, x, y, wantX, wantY;
    };
    const Case cases[] = {
        {800, 600, 0, 300, 400, 300},  {800, 600, 100, 0, 100, 530},  {800, 600, 0, 0, 400, 530},
        {1024, 768, 0, 300, 512, 300}, {1024, 768, 100, 0, 100, 614}, {1024, 768, -5, 7, -5, 7},
    };
    for (const Case &c : cases) {
        ResetScreenMessages();
        screenW = c.w;
        screenH = c.h;
        TScreenMessage::Create(c.x, c.y, "x", nullptr, 1000, 1, 0);
        ASSERT_EQ(TScreenMessage::list->size(), 1u);
        EXPECT_EQ(TScreenMessage::list->front()->x, c.wantX) << c.w << " " << c.x << "," << c.y;
        EXPECT_EQ(TScreenMessage::list->front()->y, c.wantY) << c.w << " " << c.x << "," << c.y;
    }
}

TEST_F(ScreenMessages, MoneySignsAreDroppedFromTheTextShownAndLogged) {
    sys::SetLogging(true);
    TScreenMessage::Create(0, 0,
                           "\xE2\x82\xAC"
                           "1,500",
                           nullptr, 2000, 2, 0);
    TScreenMessage::Create(0, 0,
                           "\xC2\xA3"
                           "1,500 \xC2\xA3",
                           nullptr, 2000, 2, 0);
    ASSERT_EQ(TScreenMessage::list->size(), 2u);
    EXPECT_EQ(TScreenMessage::list->front()->message, "1,500");
    EXPECT_EQ(TScreenMessage::list->back()->message, "1,500 ");
    EXPECT_NE(sys::LogCapture().find("Create message: 1,500\n"), std::string::npos) << sys::LogCapture();
}

TEST_F(ScreenMessages, BeforeTheFirstMessageClearingAndDrawingLeaveEverythingAlone) {
    sys::SetLogging(true);
    gfx::SetScale(2.0f, 2.0f);
    gfx::SetAlpha(0.3f);
    EXPECT_EQ(TScreenMessage::ClearAll(), 0);
    EXPECT_EQ(TScreenMessage::DrawAll(), 0);
    EXPECT_FALSE(TScreenMessage::list.has_value());
    EXPECT_EQ(sys::LogCapture().find("ClearAll"), std::string::npos);
    float sx = 0, sy = 0;
    gfx::GetScale(sx, sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(gfx::GetAlpha(), 0.3f);

    // Once there is a list, clearing empties it and says so.
    TScreenMessage::Create(0, 0, "a", Picture(), 1000, 1, 0);
    TScreenMessage::ClearAll();
    ASSERT_TRUE(TScreenMessage::list.has_value());
    EXPECT_TRUE(TScreenMessage::list->empty());
    EXPECT_NE(sys::LogCapture().find("TScreenMessage.ClearAll"), std::string::npos);
}

TEST_F(ScreenMessages, APictureCentredOnceStaysCentred) {
    const gfx::ImageRef face = Picture(40, 30);
    TScreenMessage::Create(0, 0, "", face, 1000, 1, 0);
    EXPECT_EQ(face->HandleX(), 0.0f) << "the flag 0 keeps the handle";
    TScreenMessage::Create(0, 0, "", face, 1000, 1, 1);
    EXPECT_EQ(face->HandleX(), 20.0f);
    EXPECT_EQ(face->HandleY(), 15.0f);
    TScreenMessage::ClearAll();
    TScreenMessage::Create(0, 0, "", face, 1000, 1, 0);
    EXPECT_EQ(face->HandleX(), 20.0f) << "a later use without the flag leaves it centred";
}

} // namespace
