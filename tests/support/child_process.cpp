/*
 * Starts a program with posix_spawn and follows it by process id until it is reaped. The id is
 * positive only between a successful start and that reaping, and the other methods test it first.
 * Whichever of Ended and Kill reaps the child records its status and clears the id.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

extern char **environ;

namespace kvtest {

namespace {

// The pointers lead into the caller's strings, so `lines` must stay alive and unchanged until the
// spawn returns; the closing null ends the array.
std::vector<char *> Pointers(std::vector<std::string> &lines) {
    std::vector<char *> pointers;
    for (std::string &line : lines)
        pointers.push_back(line.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> args, std::vector<std::string> environment, const std::string &out,
                           const std::string &err) {
    std::vector<char *> argv = Pointers(args);
    std::vector<char *> envp = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Descriptor 1 is already the output file here, as the actions run in the order added; copied
    // earlier, 2 would follow the parent's output.
    if (err.empty())
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

bool ChildProcess::Ended() {
    // Also true for a child that never started. Passing -1 on to waitpid would reap any child of
    // this process.
    if (pid_ <= 0)
        return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    pid_ = -1;
    ended_ = true;
    exited_ = WIFEXITED(status);
    // Exit code 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
    status_ = exited_ ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return true;
}

void ChildProcess::Signal(int signal) const {
    // kill with -1 would signal every process it may reach.
    if (pid_ > 0)
        kill(pid_, signal);
}

void ChildProcess::Kill() {
    // Reaps a child that has already ended, so its own status is kept and killed_ stays false.
    if (Ended())
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    ended_ = true;
    killed_ = true;
    status_ = 128 + SIGKILL;
}

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string> &set,
                                         const std::vector<std::string> &drop) {
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        // Names in `set` are skipped here and added below, so a name in both `set` and `drop`
        // still gets its new value.
        if (set.count(name) == 0 && std::find(drop.begin(), drop.end(), name) == drop.end())
            environment.push_back(line);
    }
    for (const auto &[name, value] : set)
        environment.push_back(name + "=" + value);
    return environment;
}

std::string ReadFileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace kvtest
