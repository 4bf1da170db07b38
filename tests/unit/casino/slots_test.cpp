// The slot machine: each reel stops in its own window of time snapped onto a fruit, three of a
// kind pays the stake of the spin times the fruit's multiplier, pairs earn hidden nudges that
// come at the next spin (at most 3), nudged results earn none, and a machine without its strip
// picture stays usable and takes no stake.
#include "casino_fixture.h"

namespace {

using casinotest::CasinoTest;

class SlotMachine : public CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        GiveGadgets();
        slotsBox_->SelectItem(1); // 100
        machine().SetUp();
        GiveStrips();
    }
    static TSlotMachine &machine() { return *gameSlotMachine; }
    // What the shipped strip gives the reels: 512 pixels of eight fruits.
    static void GiveStrips() {
        for (TSlotStrip *reel : Reels()) {
            reel->reelH = 512;
            reel->fruitCount = 8;
            reel->yPos2 = -512;
        }
    }
    static std::array<TSlotStrip *, 3> Reels() {
        return {machine().slot1.get(), machine().slot2.get(), machine().slot3.get()};
    }
    // Frames until every reel rests and the result has been taken; the time each reel stopped.
    std::array<int, 3> RunToRest() {
        std::array<int, 3> stoppedAt{};
        for (int frame = 0; frame < 400 && machine().spinning == 1; ++frame) {
            machine().Main();
            for (size_t i = 0; i < 3; ++i) {
                if (stoppedAt[i] == 0 && Reels()[i]->reelstopped == 1)
                    stoppedAt[i] = sys::Millisecs();
            }
        }
        EXPECT_EQ(machine().spinning, 0) << "the reels came to rest";
        return stoppedAt;
    }
    void SetFruits(int f1, int f2, int f3) {
        machine().slot1->fruit = f1;
        machine().slot2->fruit = f2;
        machine().slot3->fruit = f3;
    }
};

TEST_F(SlotMachine, ReelsStopOneAfterAnotherInTheirWindowsSnappedOntoAFruit) {
    const int windows[3][2] = {{1501, 1750}, {2001, 2250}, {2501, 2750}};
    for (int spin = 0; spin < 100; ++spin) {
        const int start = sys::Millisecs();
        machine().Spin();
        ASSERT_EQ(machine().spinning, 1);
        std::array<int, 3> lengths{};
        for (size_t i = 0; i < 3; ++i)
            lengths[i] = Reels()[i]->spinlength;
        const std::array<int, 3> stopped = RunToRest();
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("reel " + std::to_string(i + 1));
            EXPECT_GE(lengths[i], windows[i][0]);
            EXPECT_LE(lengths[i], windows[i][1]);
            EXPECT_GT(stopped[i] - start, lengths[i]);
            // It stops at the first frame that finds the strip in the upper half of a fruit: at the
            // slowest a lower half passes in three frames.
            EXPECT_LE(stopped[i] - start, lengths[i] + 5 * 25);
            const TSlotStrip &reel = *Reels()[i];
            // Snapped onto the cell; the cell past the last is the first fruit again.
            EXPECT_TRUE(reel.yPos1 == static_cast<float>(reel.fruit * 64) || (reel.fruit == 0 && reel.yPos1 == 512.0f))
                << reel.yPos1 << " for fruit " << reel.fruit;
            EXPECT_EQ(reel.yPos2, reel.yPos1 - 512);
            EXPECT_GE(reel.fruit, 0);
            EXPECT_LT(reel.fruit, 8);
        }
        EXPECT_LT(stopped[0], stopped[1]);
        EXPECT_LT(stopped[1], stopped[2]);
        SetMoney(10000, 0);
        machine().nudges = machine().hiddennudges = 0;
    }
}

TEST_F(SlotMachine, AStopOnTheLastCellRestsOnTheFirstFruit) {
    TSlotStrip &reel = *machine().slot1;
    reel.reelstopped = 0;
    reel.spintime = 0;
    reel.spinlength = 0;
    reel.yVel = 0;
    reel.yPos1 = 512;
    reel.Update();
    EXPECT_EQ(reel.reelstopped, 1);
    EXPECT_EQ(reel.fruit, 0);
}

TEST_F(SlotMachine, ThreeOfAKindPaysTheSpinsStakeTimesTheFruitsMultiplier) {
    const int multipliers[8] = {3, 5, 10, 15, 20, 25, 30, 35};
    for (int fruit = 0; fruit < 8; ++fruit) {
        SCOPED_TRACE(fruit);
        SetMoney(10000, 0);
        machine().Spin();
        RunToRest();
        const int cash = Cash();
        const int gambling = Gambling();
        slotsBox_->SelectItem(5); // a new choice does not change what this result pays
        SetFruits(fruit, fruit, fruit);
        machine().nudges = 2;
        machine().DoPrize();
        EXPECT_EQ(Cash(), cash + 100 * multipliers[fruit]);
        EXPECT_EQ(Gambling(), gambling + 100 * multipliers[fruit]);
        EXPECT_EQ(machine().nudges, 0) << "a win clears the nudges";
        EXPECT_EQ(machine().hiddennudges, 0);
        slotsBox_->SelectItem(1);
    }
    SetMoney(10000, 0);
    SetFruits(1, 1, 2);
    machine().DoPrize();
    EXPECT_EQ(Cash(), 10000) << "a pair pays nothing";
}

TEST_F(SlotMachine, PairsEarnHiddenNudgesThatComeWithTheNextSpinAtMostThree) {
    SetFruits(3, 3, 5);
    machine().DoPrize();
    EXPECT_EQ(machine().hiddennudges, 1);
    EXPECT_EQ(machine().nudges, 0);
    EXPECT_EQ(nudgeCount_.GetText(), "0") << "not usable before the next spin";
    for (const auto &[f1, f2, f3, pair] : {std::tuple{1, 2, 1, true}, std::tuple{4, 2, 2, true},
                                           std::tuple{1, 2, 3, false}, std::tuple{6, 6, 6, false}}) {
        machine().hiddennudges = 0;
        machine().nudges = 0;
        SetFruits(f1, f2, f3);
        machine().DoPrize();
        EXPECT_EQ(machine().hiddennudges, pair ? 1 : 0) << f1 << f2 << f3;
    }
    machine().hiddennudges = 1;
    machine().nudges = 0;
    machine().Spin();
    EXPECT_EQ(machine().nudges, 1);
    EXPECT_EQ(machine().hiddennudges, 0);
    EXPECT_EQ(nudgeCount_.GetText(), "1");
    EXPECT_NE(slotsBox_->gHidden, 0) << "the bet box hides while nudges are available";
    EXPECT_EQ(nudge1_.gAlpha, 1.0f);
    RunToRest();
    machine().nudges = 3;
    machine().hiddennudges = 1;
    machine().Spin();
    EXPECT_EQ(machine().nudges, 3) << "the fourth is lost";
    RunToRest();
}

TEST_F(SlotMachine, NudgesMoveOneReelWithoutAStakeAndTheirResultsEarnNoNudge) {
    machine().nudges = 1;
    machine().UpdateNudgeButtons();
    const int cash = Cash();
    SetFruits(2, 2, 5);
    machine().slot3->fruit = 5;
    machine().Nudge(3);
    EXPECT_EQ(Cash(), cash) << "a nudge takes no stake";
    EXPECT_EQ(machine().nudges, 0);
    EXPECT_EQ(machine().nudging, 1);
    EXPECT_EQ(slotsBox_->gHidden, 0) << "the last nudge shows the bet box again at once";
    EXPECT_EQ(nudge2_.gAlpha, 0.5f);
    EXPECT_EQ(machine().slot3->yVel, 8.0f);
    machine().Nudge(2);
    EXPECT_EQ(machine().slot2->reelstopped, 1) << "no nudge left: nothing moves";
    const int start = sys::Millisecs();
    const std::array<int, 3> stopped = RunToRest();
    EXPECT_GT(stopped[2] - start, 200);
    EXPECT_EQ(machine().hiddennudges, 0) << "a nudged pair earns nothing";
    EXPECT_EQ(machine().nudging, 0);
    EXPECT_TRUE(NavigationShown());
}

TEST_F(SlotMachine, SpinningHidesTheButtonsAndASecondPlayIsIgnored) {
    machine().Spin();
    EXPECT_TRUE(NavigationHidden());
    EXPECT_EQ(Cash(), 9900);
    machine().Spin();
    EXPECT_EQ(Cash(), 9900) << "Play during a spin stakes nothing";
    RunToRest();
    EXPECT_TRUE(NavigationShown());
    SetMoney(99, 0);
    machine().Spin();
    EXPECT_EQ(machine().spinning, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_NOFUNDS"});
    EXPECT_TRUE(NavigationShown());
}

TEST_F(SlotMachine, LeavingAndComingBackClearsTheNudgesAndShowsFruitZero) {
    machine().Spin();
    RunToRest();
    machine().nudges = 2;
    machine().hiddennudges = 1;
    machine().SetUp();
    EXPECT_EQ(machine().nudges, 0);
    EXPECT_EQ(machine().hiddennudges, 0);
    for (TSlotStrip *reel : Reels())
        EXPECT_EQ(reel->yPos1, 0.0f);
}

TEST_F(SlotMachine, AMissingStripLeavesTheMachineUsableWithoutTakingAStake) {
    TakeLog();
    machine().SetUp(); // the unit tests ship no pictures: the strip is missing
    EXPECT_NE(TakeLog().find("no reel strip picture"), std::string::npos);
    machine().Spin();
    EXPECT_EQ(machine().spinning, 0);
    EXPECT_EQ(Cash(), 10000);
    EXPECT_TRUE(NavigationShown());
    machine().Main();
    EXPECT_EQ(machine().spinning, 0);
    machine().nudges = 1;
    machine().Nudge(1);
    EXPECT_EQ(machine().spinning, 0) << "a reel without a strip cannot be nudged either";
}

} // namespace
