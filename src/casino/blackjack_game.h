#pragma once
// The blackjack table: the player against the dealer with one deck. A stage machine run once a
// frame by the front-end frame; the screen's two buttons call HitButton and HoldButton between
// frames.
#include <memory>
#include <string>
#include <vector>

#include "casino/timer.h"

class TButton;

class TGame {
public:
    // The one step timer of the table; made at start-up.
    static std::unique_ptr<TTimer> timer;

    int bet = 0;                          // the stake of the current game
    std::vector<TButton *> ScreenButtons; // the result banners drawn over the table
    // "init", "ready", "reset", "deal", "hit", "hold" or "result".
    std::string Stage = "init";
    int WinLose = 10; // the last game's result code; 10: nothing to show
    int TickCount = 0;
    int ButtonTimer = 0;
    int BetTimer = 0;

    TGame();
    // One frame: the stage's routine, the drawing, then the hold to one step of the loops.
    void Main();
    // Deal in "ready" (the stake is taken first), a card in "hit"; else nothing.
    void HitButton();
    // The dealer's turn, from "hit" only.
    void HoldButton();
    // Clears the table; with a start step other than 0 (a return to the screen) it ends in
    // "ready" with nothing to show instead of dealing.
    void Reset(int start);

    void DrawScores(int withDealer);
    void Update();
    void Initialize();
    void Deal();
    void Hold();
    void Result();
    void Ready();

private:
    void RunStage();
};
