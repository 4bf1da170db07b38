#pragma once
// The roulette table, its wheel and ball: their pictures, the table's place and the stakes.
#include <array>
#include <memory>

#include "platform/graphics.h"

class TRouletteBall {
public:
    gfx::ImageRef img;
    TRouletteBall();
};

class TRoulette {
public:
    gfx::ImageRef imgTable;
    std::array<gfx::ImageRef, 9> imgChips; // 50, 100, 250, 500, 750, 1000, 2500, 5000, 10000
    gfx::ImageRef imgWheel;
    gfx::ImageRef imgWheelInner;
    std::unique_ptr<TRouletteBall> ball;
    float tableX = 400.0f;
    float tableY = 80.0f;
    // The table picture is a grid of 5 columns by 14 rows.
    float cellW = 0.0f;
    float cellH = 0.0f;
    int result = 1; // 1: no spin running
    std::array<int, 50> stakes{};

    TRoulette();
    // Places the table on the centred layout, centres the spinning pictures' handles and clears
    // the stakes.
    void SetUp();
    void ClearBets();
};

class TSlotStrip {
public:
    // Strip, then the mini strips of team, fans, family, friends, girl and children.
    std::array<gfx::ImageRef, 7> images;
    TSlotStrip();
};

class TSlotMachine {
public:
    std::unique_ptr<TSlotStrip> slot1, slot2, slot3;
    int spinning = 0;
    int nudging = 0;
    int nudges = 0;
    int hiddennudges = 0;
    int minislots = 0;
    gfx::ImageRef background;
    TSlotMachine();
};

extern std::unique_ptr<TRoulette> gameRoulette;
extern std::unique_ptr<TSlotMachine> gameSlotMachine;
