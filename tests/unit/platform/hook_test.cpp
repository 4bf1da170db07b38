// Hooks: a stand-in answers until a call is installed and reports itself once in the log; an
// empty call or a reset brings the stand-in back; the stand-in list names what is not wired.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/hook.h"
#include "platform/log.h"
#include "support/temp_folder.h"
#include "support/text_count.h"

namespace {

class HookTest : public ::testing::Test {
protected:
    void SetUp() override {
        sys::SetLogPath(dir_.Path("game.log"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath("");
    }

    kvtest::TempFolder dir_;
};

TEST_F(HookTest, TheStandInAnswersAndReportsItsFirstCallOnly) {
    sys::Hook<int(int)> next("Test.next", [](int v) { return v + 1; });
    EXPECT_FALSE(next.Installed());
    EXPECT_EQ(next(1), 2);
    EXPECT_EQ(next(5), 6);
    EXPECT_EQ(kvtest::CountOf(sys::LogCapture(), "not wired: Test.next\n"), 1);
}

TEST_F(HookTest, AnInstalledCallTakesOverUntilClearedOrReset) {
    sys::Hook<void(int &)> bump("Test.bump", [](int &v) { v += 1; });
    int value = 0;
    bump = [](int &v) { v += 100; };
    bump(value); // arguments by reference reach the call itself
    EXPECT_EQ(value, 100);
    EXPECT_TRUE(bump.Installed());
    EXPECT_EQ(kvtest::CountOf(sys::LogCapture(), "not wired"), 0);

    bump = nullptr;
    bump(value);
    bump(value);
    EXPECT_EQ(value, 102);
    EXPECT_FALSE(bump.Installed());
    EXPECT_EQ(kvtest::CountOf(sys::LogCapture(), "not wired: Test.bump"), 1);

    bump = [](int &v) { v = -1; };
    bump.Reset();
    bump(value);
    EXPECT_EQ(value, 103);
    EXPECT_EQ(kvtest::CountOf(sys::LogCapture(), "not wired: Test.bump"), 2) << "a reset stand-in reports again";
}

TEST_F(HookTest, StandInNamesListsTheHooksNotInstalledInOrder) {
    sys::Hook<int()> a("A", [] { return 0; });
    sys::Hook<int()> b("B", [] { return 0; });
    sys::Hook<int()> c("C", [] { return 0; });
    b = [] { return 1; };
    EXPECT_EQ(sys::StandInNames(std::to_array<const sys::HookBase *>({&a, &b, &c})),
              (std::vector<std::string>{"A", "C"}));
    a = [] { return 1; };
    c = [] { return 1; };
    EXPECT_TRUE(sys::StandInNames(std::to_array<const sys::HookBase *>({&a, &b, &c})).empty());
}

} // namespace
