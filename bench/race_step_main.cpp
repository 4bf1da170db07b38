// `korvane_race_step_bench [--short]`: the race step alone, a program of the race model without
// any display, input or sound library.
#include <cstdio>
#include <string_view>

#include "race_step_bench.h"

int main(int argc, char **argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--short") {
            std::fprintf(stderr, "usage: korvane_race_step_bench [--short]\n");
            return 2;
        }
        quick = true;
    }
    return RaceStepBench(quick);
}
