/*
 * Starts this executable again with a child mode and collects its standard output through a pipe.
 * The spawn time is kept beside the output, so a caller can subtract it from a clock value the
 * child prints. A failed pipe or spawn returns with ran still false.
 */
#include "child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char **environ;

namespace bench {

long long SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ChildRun RunChild(const char *mode) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    char *argv[] = {self.data(), const_cast<char *>("--child"), const_cast<char *>(mode), nullptr};
    run.spawnedAtNs = SteadyNowNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed, or the read loop below would never see end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    // Waiting comes after draining the pipe, since a child blocked on a full pipe could not exit.
    // The exit status is not passed on.
    waitpid(pid, &status, 0);
    run.ran = true;
    return run;
}

} // namespace bench
