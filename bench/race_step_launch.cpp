// The race step among the other benchmarks: its own program (korvane_race_step_bench, of the race
// model alone) run with the same pass length, its figures printed as it prints them.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

#include "bench.h"

extern char **environ;

namespace {

int RaceStepLaunch(const bench::Options &options) {
    char program[] = KV_RACE_STEP_BENCH_EXE;
    char shortPass[] = "--short";
    char *argv[] = {program, options.quick ? shortPass : nullptr, nullptr};
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::printf("race step: cannot start %s\n", program);
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

KV_BENCH("race step", RaceStepLaunch);

} // namespace
