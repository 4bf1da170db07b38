// `korvane_race_step_bench [--short] [--cars N]`: the race step alone, a program of the race
// model without any display, input or sound library. --cars starts only the first N of the grid
// (1..24), to see how the step grows with the field.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "race_step_bench.h"

int main(int argc, char **argv) {
    bool quick = false;
    int cars = 24;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--short") {
            quick = true;
        } else if (arg == "--cars" && i + 1 < argc) {
            char *end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 24) {
                std::fprintf(stderr, "--cars: a number from 1 to 24\n");
                return 2;
            }
            cars = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "usage: korvane_race_step_bench [--short] [--cars N]\n");
            return 2;
        }
    }
    return RaceStepBench(quick, cars);
}
