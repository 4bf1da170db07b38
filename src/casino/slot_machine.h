#pragma once
// The slot machine: three reels of eight fruits that stop one after another, three equal fruits
// paying the stake times the fruit's multiplier, and nudges earned by pairs. Reel motion is per
// drawn frame; the stop times are measured on the clock.
#include <memory>

#include "platform/graphics.h"

class TSlotStrip {
public:
    gfx::ImageRef imgStrip;
    gfx::ImageRef imgStripCasino;
    int reelH = 0;
    int fruitCount = 0;
    int xPos = 0;
    float yPos1 = 0.0f;
    float yPos2 = 0.0f;
    float yVel = 0.0f;
    int spintime = 0;
    int spinlength = 0;
    int reelstopped = 0;
    int fruit = 0;

    TSlotStrip();
    // The reel at rest on fruit 0 in the window at x.
    void SetUp(int x);
    // One frame: move, stop on a fruit once the spin's time is up, wrap, draw.
    void Update();
    // A short move without a stake, onto a following fruit.
    void Nudge();
    // Sets the reel turning; reels 1 to 3 run ever longer.
    void Spin(int reel);
    void Draw() const;
    // Whether the reel has a strip to turn: a missing picture leaves it standing.
    bool CanTurn() const { return reelH >= fruitCount && fruitCount > 0; }
};

class TSlotMachine {
public:
    std::unique_ptr<TSlotStrip> slot1, slot2, slot3;
    int spinning = 0;
    int nudging = 0;
    int nudges = 0;
    int hiddennudges = 0;
    // The stake taken by the latest spin: what every result until the next spin pays on.
    int stake = 0;
    // The small machine over a picture of the screen it was opened from; the casino's own
    // machine is the full-size one.
    int minislots = 0;
    gfx::ImageRef background;

    TSlotMachine();
    // Every entry to the screen: reels at rest on fruit 0, no nudges.
    void SetUp();
    // One frame of the machine, held to one step of the loops.
    void Main();
    // The Play button: takes the stake and starts the reels.
    void Spin();
    void DoPrize();
    // The amount selected in the bet box.
    int GetBetTotal() const;
    void UpdateNudgeButtons();
    // A nudge of reel 1, 2 or 3.
    void Nudge(int reel);

    // The multiplier that three of a fruit pay; 0 outside 0..7.
    static int Multiplier(int fruit);

private:
    TSlotStrip *Reel(int reel) const;
};

extern std::unique_ptr<TSlotMachine> gameSlotMachine;
