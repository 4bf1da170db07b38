#pragma once
// The race step: a headless race of the first `cars` of the grid on Track_3 timed step by step
// (quick: one lap, else five), its figures printed. Returns 0.
int RaceStepBench(bool quick, int cars = 24);
