// With a virtual resolution the pointer reads in virtual units, whatever the window's size.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/input.h"
#include "support/gl_fixture.h"

namespace {

class InputMouseMapping : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        kvtest::RecordingDisplayTest::SetUp();
        input::UseFeed(true);
    }
    void TearDown() override {
        input::UseFeed(false);
        // The virtual resolution is global; 0 by 0 turns it off, so that later tests read display
        // pixels again.
        gfx::SetVirtualResolution(0, 0);
        kvtest::RecordingDisplayTest::TearDown();
    }
};

TEST_F(InputMouseMapping, PointerReadsInVirtualUnits) {
    input::TestFeed().MouseMove(200, 450);
    EXPECT_EQ(input::MouseX(), 200) << "no virtual resolution: display pixels";
    EXPECT_EQ(input::MouseY(), 450);

    gfx::SetVirtualResolution(400, 300);
    // The display is 800 x 600, so 200 * 400 / 800 = 100 and 450 * 300 / 600 = 225. The pointer
    // did not move: changing the resolution alone changes the reading.
    EXPECT_EQ(input::MouseX(), 100);
    EXPECT_EQ(input::MouseY(), 225);

    gfx::SetVirtualResolution(1024, 768);
    input::TestFeed().MouseMove(799, 599);
    // Fractions are cut off: 799 * 1024 / 800 is 1022.72 and 599 * 768 / 600 is 766.72.
    EXPECT_EQ(input::MouseX(), 1022);
    EXPECT_EQ(input::MouseY(), 766);
}

TEST_F(InputMouseMapping, MoveMouseLandsOnTheVirtualPointAsked) {
    struct Case {
        int virtualW, virtualH, x, y;
    };
    // Virtual 3 of 1024 is display 2.34; cutting that to 2 would read back as 2.
    for (Case c : {Case{400, 300, 123, 77}, Case{1024, 768, 3, 766}, Case{0, 0, 640, 10}}) {
        gfx::SetVirtualResolution(c.virtualW, c.virtualH);
        input::MoveMouse(c.x, c.y);
        EXPECT_EQ(input::MouseX(), c.x) << c.virtualW;
        EXPECT_EQ(input::MouseY(), c.y) << c.virtualW;
    }
}

} // namespace
