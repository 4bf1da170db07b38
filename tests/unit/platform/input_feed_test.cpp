/*
 * Drives the input module through its scripted feed instead of real devices: the tests press,
 * type, move and close through the feed, then read the result back through the input queries.
 * Presses, hits and positions show up at once, while PollSystem marks the frame boundary that
 * decides how long a short tap reads as held. Hit counts and typed characters are consumed by
 * reading; held state, pointer, wheel and the close request stay until something changes, flushes
 * or clears them. The state belongs to the module and outlives a test, so the fixture switches the
 * feed on before each test and off after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/keys.h"

namespace {

class InputFeed : public ::testing::Test {
protected:
    void SetUp() override { input::UseFeed(true); }
    void TearDown() override { input::UseFeed(false); }
    // Bound while the fixture is constructed, before SetUp switches the feed on, so the switch
    // must reset this same object rather than replace it.
    input::Feed &feed = input::TestFeed();
};

// Reads until GetChar answers 0, its value for an empty queue, so a typed zero unit would end the
// loop early too. The queue is left empty, which lets one case follow another without a flush.
std::u16string DrainChars() {
    std::u16string out;
    while (int c = input::GetChar()) {
        out.push_back(static_cast<char16_t>(c));
    }
    return out;
}

TEST_F(InputFeed, KeyHeldOverSeveralPollsIsOneHit) {
    feed.KeyPress(VKEY_A);
    input::PollSystem();
    feed.KeyPress(VKEY_A); // what auto-repeat looks like
    input::PollSystem();
    EXPECT_TRUE(input::KeyDown(VKEY_A));
    EXPECT_EQ(input::KeyHit(VKEY_A), 1);
    EXPECT_EQ(input::KeyHit(VKEY_A), 0) << "asking consumes the hit";
    EXPECT_TRUE(input::KeyDown(VKEY_A)) << "asking leaves the held state alone";
}

// Hits add up across polls: two press and release rounds with nobody asking give 2, although the
// key is up by the time of the question.
TEST_F(InputFeed, SeparatePressesAreCountedUntilAsked) {
    for (int i = 0; i < 2; ++i) {
        feed.KeyPress(VKEY_RETURN);
        input::PollSystem();
        feed.KeyRelease(VKEY_RETURN);
        input::PollSystem();
    }
    EXPECT_FALSE(input::KeyDown(VKEY_RETURN));
    EXPECT_EQ(input::KeyHit(VKEY_RETURN), 2);
    EXPECT_EQ(input::KeyHit(VKEY_ESCAPE), 0) << "hits belong to one key";
}

TEST_F(InputFeed, EachSideOfAModifierIsAKeyOfItsOwn) {
    struct Case {
        int generic, left, right;
    };
    for (Case c : {Case{VKEY_SHIFT, VKEY_LSHIFT, VKEY_RSHIFT}, Case{VKEY_CONTROL, VKEY_LCONTROL, VKEY_RCONTROL},
                   Case{VKEY_MENU, VKEY_LMENU, VKEY_RMENU}}) {
        SCOPED_TRACE(c.generic);
        for (int side : {c.left, c.right}) {
            const int other = side == c.left ? c.right : c.left;
            feed.KeyPress(side);
            // No poll has run since the press; the feed changes the held state immediately.
            EXPECT_TRUE(input::KeyDown(side));
            EXPECT_FALSE(input::KeyDown(other));
            EXPECT_FALSE(input::KeyDown(c.generic)) << "nothing holds the generic key";
            feed.KeyRelease(side);
            // Press and release came without a poll between them, so the first poll still shows
            // the key held and the second lets it go. With only one, this side would still read as
            // down when the other side is tested.
            input::PollSystem();
            input::PollSystem();
            EXPECT_EQ(input::KeyHit(side), 1);
            EXPECT_EQ(input::KeyHit(other), 0);
            EXPECT_EQ(input::KeyHit(c.generic), 0);
        }
    }
}

TEST_F(InputFeed, FlushKeysClearsHeldHitsAndTypedText) {
    feed.KeyPress(VKEY_LEFT);
    feed.KeyPress(VKEY_SPACE);
    feed.KeyRelease(VKEY_SPACE);
    feed.Type(u"xy");
    input::FlushKeys();
    EXPECT_FALSE(input::KeyDown(VKEY_LEFT));
    EXPECT_EQ(input::KeyHit(VKEY_LEFT), 0);
    EXPECT_EQ(input::KeyHit(VKEY_SPACE), 0);
    EXPECT_EQ(input::GetChar(), 0);
    // Still physically held, but it reads as up until it is pressed again.
    feed.KeyPress(VKEY_LEFT);
    // The feed saw no release, so a count of 1 proves that the flush also forgot the held state.
    // Otherwise this press would pass for auto-repeat and count 0.
    EXPECT_EQ(input::KeyHit(VKEY_LEFT), 1);
}

TEST_F(InputFeed, KeyCodesOutsideTheTableAreIgnored) {
    // The first two values sit directly outside 0..255, where an off-by-one in the range check
    // would show; the last is far out.
    for (int key : {-1, 256, 100000}) {
        feed.KeyPress(key);
        EXPECT_FALSE(input::KeyDown(key));
        EXPECT_EQ(input::KeyHit(key), 0);
    }
}

TEST_F(InputFeed, TypedTextArrivesAsUtf16Units) {
    struct Case {
        std::string utf8;
        std::u16string units;
        const char *what;
    };
    // Broken input costs only the bytes of the broken sequence: C3 asks for a continuation byte, b
    // is none, so C3 is dropped and b is kept. For the pair, F0 9D 84 9E is U+1D11E; less 0x10000
    // that leaves 0xD11E, whose upper bits give D800 + 34 and lower ten bits DC00 + 11E. ED A0 80
    // would decode to U+D800 and F4 90 80 80 to U+110000, neither of which is a character.
    const Case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC", u"a\u00E9\u20AC", "one, two and three byte sequences"},
        {"\xF0\x9D\x84\x9E", u"\xD834\xDD1E", "beyond the BMP: a surrogate pair"},
        {"\xC3"
         "b",
         u"b", "truncated sequence"},
        {"\xFF\x80z", u"z", "bytes that start nothing"},
        {"\xED\xA0\x80q", u"q", "an encoded surrogate"},
        {"\xF4\x90\x80\x80!", u"!", "beyond U+10FFFF"},
    };
    for (const Case &c : cases) {
        feed.TypeUtf8(c.utf8);
        EXPECT_EQ(DrainChars(), c.units) << c.what;
    }
    feed.Type(u"\u00E9!");
    EXPECT_EQ(DrainChars(), u"\u00E9!");
}

TEST_F(InputFeed, UnreadTypingIsBoundedNotLost) {
    feed.Type(std::u16string(10000, u'k'));
    std::u16string got = DrainChars();
    // The exact capacity is left open: some typing must survive and some must be dropped.
    EXPECT_GT(got.size(), 100u);
    EXPECT_LT(got.size(), 10000u);
    feed.Type(u"ok");
    EXPECT_EQ(DrainChars(), u"ok") << "the queue works again once read";
}

TEST_F(InputFeed, AClickBetweenTwoPollsReadsAsHeldUntilTheNextPoll) {
    // A tap shorter than a frame: pressed and let go before the game polls.
    feed.MousePress(1);
    feed.MouseRelease(1);
    // This poll starts the one frame for which the tap is stretched; the next poll ends it.
    input::PollSystem();
    EXPECT_TRUE(input::MouseDown(1)) << "the frame after the tap sees it held";
    EXPECT_FALSE(input::MouseDown(2)) << "only the tapped button";
    input::PollSystem();
    EXPECT_FALSE(input::MouseDown(1)) << "and the next frame sees it released";
    EXPECT_EQ(input::MouseHit(1), 1);

    // A press held over several polls holds throughout and lets go at once.
    feed.MousePress(1);
    for (int poll = 0; poll < 3; ++poll) {
        input::PollSystem();
        EXPECT_TRUE(input::MouseDown(1)) << "poll " << poll;
    }
    // Polls have already seen this press, so the release counts at once. Only a press and release
    // within the same poll interval earn the extra frame.
    feed.MouseRelease(1);
    EXPECT_FALSE(input::MouseDown(1)) << "an old press leaves no hold behind";

    // Flushing forgets a pending tap as well.
    feed.MousePress(3);
    feed.MouseRelease(3);
    input::FlushMouse();
    input::PollSystem();
    EXPECT_FALSE(input::MouseDown(3));
}

TEST_F(InputFeed, AKeyTappedBetweenTwoPollsReadsAsHeldUntilTheNextPoll) {
    struct Case {
        const char *what;
        int tapped, read;
    };
    const Case cases[] = {
        {"a letter", VKEY_A, VKEY_A},
        {"a tapped left Shift", VKEY_LSHIFT, VKEY_LSHIFT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        feed.KeyPress(c.tapped);
        feed.KeyRelease(c.tapped);
        input::PollSystem();
        EXPECT_TRUE(input::KeyDown(c.read)) << "the frame after the tap sees it held";
        EXPECT_FALSE(input::KeyDown(VKEY_Z)) << "only the tapped key";
        input::PollSystem();
        EXPECT_FALSE(input::KeyDown(c.read)) << "and the next frame sees it released";
        // The stretched frame adds no second hit. Asking also empties the count before the flush
        // part below.
        EXPECT_EQ(input::KeyHit(c.read), 1);

        feed.KeyPress(c.tapped);
        feed.KeyRelease(c.tapped);
        input::FlushKeys();
        input::PollSystem();
        EXPECT_FALSE(input::KeyDown(c.read)) << "a flush forgets a pending tap";
    }
}

TEST_F(InputFeed, MouseButtonsAndAccumulatingWheel) {
    feed.MouseMove(120, 45);
    EXPECT_EQ(input::MouseX(), 120);
    EXPECT_EQ(input::MouseY(), 45);

    feed.MousePress(1);
    // The polls age the first press, so the release below takes effect at once and the press after
    // it is a new one: two hits for button 1.
    input::PollSystem();
    input::PollSystem();
    feed.MouseRelease(1);
    feed.MousePress(1);
    feed.MousePress(2);
    EXPECT_TRUE(input::MouseDown(1));
    EXPECT_TRUE(input::MouseDown(2));
    EXPECT_FALSE(input::MouseDown(3));
    EXPECT_EQ(input::MouseHit(1), 2);
    EXPECT_EQ(input::MouseHit(1), 0);
    EXPECT_EQ(input::MouseHit(2), 1);
    // Buttons run from 1 to 3, so 0 and 4 are the nearest codes that must be ignored.
    for (int bad : {0, 4, -7}) {
        feed.MousePress(bad);
        EXPECT_FALSE(input::MouseDown(bad));
        EXPECT_EQ(input::MouseHit(bad), 0);
    }

    feed.Wheel(1);
    feed.Wheel(2);
    feed.Wheel(-1);
    // The steps add up with their signs: 1 + 2 - 1 = 2.
    EXPECT_EQ(input::MouseZ(), 2);
    EXPECT_EQ(input::MouseZ(), 2) << "reading does not reset the wheel";

    feed.MousePress(3);
    input::FlushMouse();
    EXPECT_FALSE(input::MouseDown(2));
    EXPECT_EQ(input::MouseHit(3), 0);
    EXPECT_EQ(input::MouseZ(), 0);
    EXPECT_EQ(input::MouseX(), 120) << "a flush does not move the pointer";
}

TEST_F(InputFeed, JoystickButtonsAxesAndHat) {
    feed.SetJoystick(2, true);
    EXPECT_EQ(input::JoyCount(), 2);
    EXPECT_TRUE(input::JoyHasZ());

    feed.JoyPress(0);
    feed.JoyPress(31);
    input::PollSystem();
    // Button 31 is still held from before the poll, so this adds no hit and the count below stays
    // 1.
    feed.JoyPress(31);
    EXPECT_TRUE(input::JoyDown(0));
    EXPECT_TRUE(input::JoyDown(31));
    EXPECT_EQ(input::JoyHit(31), 1);
    EXPECT_EQ(input::JoyHit(31), 0);
    feed.JoyRelease(0);
    EXPECT_FALSE(input::JoyDown(0));
    // The hit outlives the release; only asking or flushing removes it.
    EXPECT_EQ(input::JoyHit(0), 1);

    feed.JoyAxes(-0.5f, 0.25f, 1.0f);
    EXPECT_FLOAT_EQ(input::JoyX(), -0.5f);
    EXPECT_FLOAT_EQ(input::JoyY(), 0.25f);
    EXPECT_FLOAT_EQ(input::JoyZ(), 1.0f);

    // -1 is the centred hat and 0 to 3 are its directions; anything else falls back to -1.
    const int hats[] = {-1, 0, 1, 2, 3};
    for (int hat : hats) {
        feed.JoyHatTo(hat);
        EXPECT_EQ(input::JoyHat(), hat);
    }
    feed.JoyHatTo(9);
    EXPECT_EQ(input::JoyHat(), -1) << "an unknown direction reads as centred";

    // Only the first device is read.
    EXPECT_FALSE(input::JoyDown(31, 1));
    // Two devices are reported, yet index 1 answers with neutral values even while button 31 is
    // held on index 0.
    EXPECT_FLOAT_EQ(input::JoyX(1), 0.0f);
    EXPECT_EQ(input::JoyHat(1), -1);

    // Valid buttons are 0 to 31, so -1 and 32 test both edges.
    for (int bad : {-1, 32, 1000}) {
        feed.JoyPress(bad);
        EXPECT_FALSE(input::JoyDown(bad));
        EXPECT_EQ(input::JoyHit(bad), 0);
    }

    feed.JoyPress(5);
    input::FlushJoy();
    EXPECT_FALSE(input::JoyDown(31));
    EXPECT_EQ(input::JoyHit(5), 0);
}

TEST_F(InputFeed, JoystickWithoutZAxisReadsZeroThere) {
    feed.SetJoystick(1, false);
    feed.JoyAxes(0.1f, 0.2f, -0.9f);
    EXPECT_FALSE(input::JoyHasZ());
    // The -0.9 that was fed is hidden because the device has no such axis; the other axes still
    // read normally.
    EXPECT_FLOAT_EQ(input::JoyZ(), 0.0f);
    EXPECT_FLOAT_EQ(input::JoyY(), 0.2f);
}

TEST_F(InputFeed, AbsentJoystickReportsNothing) {
    // With a count of zero, whatever is fed afterwards must read as neutral: buttons up, axes 0,
    // hat centred.
    feed.SetJoystick(0);
    feed.JoyPress(1);
    feed.JoyAxes(1.0f, 1.0f, 1.0f);
    feed.JoyHatTo(2);
    EXPECT_EQ(input::JoyCount(), 0);
    EXPECT_FALSE(input::JoyDown(1));
    EXPECT_EQ(input::JoyHit(1), 0);
    EXPECT_FLOAT_EQ(input::JoyX(), 0.0f);
    EXPECT_FLOAT_EQ(input::JoyY(), 0.0f);
    EXPECT_FLOAT_EQ(input::JoyZ(), 0.0f);
    EXPECT_FALSE(input::JoyHasZ());
    EXPECT_EQ(input::JoyHat(), -1);
}

TEST_F(InputFeed, CloseRequestIsStickyUntilCleared) {
    EXPECT_FALSE(input::AppTerminate());
    feed.Close();
    input::PollSystem();
    // Neither flush may drop the close request, or a quit arriving just before a flush would be
    // lost. Reading it does not clear it either.
    input::FlushKeys();
    input::FlushMouse();
    EXPECT_TRUE(input::AppTerminate());
    EXPECT_TRUE(input::AppTerminate());
    input::ClearAppTerminate();
    EXPECT_FALSE(input::AppTerminate());

    feed.Suspend(true);
    EXPECT_TRUE(input::AppSuspended());
    feed.Suspend(false);
    EXPECT_FALSE(input::AppSuspended());
}

TEST_F(InputFeed, SwitchingTheFeedClearsEverything) {
    feed.KeyPress(VKEY_DOWN);
    feed.MousePress(1);
    feed.Wheel(3);
    feed.Type(u"q");
    feed.SetJoystick(1);
    feed.JoyPress(2);
    feed.Close();
    // The feed is already on, so the reset has to happen even when the value does not change.
    input::UseFeed(true);
    EXPECT_FALSE(input::KeyDown(VKEY_DOWN));
    EXPECT_EQ(input::KeyHit(VKEY_DOWN), 0);
    EXPECT_EQ(input::MouseHit(1), 0);
    EXPECT_EQ(input::MouseZ(), 0);
    EXPECT_EQ(input::GetChar(), 0);
    EXPECT_EQ(input::JoyCount(), 0);
    EXPECT_EQ(input::JoyHit(2), 0);
    EXPECT_FALSE(input::AppTerminate());
}

} // namespace
