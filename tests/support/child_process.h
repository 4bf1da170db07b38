#pragma once
// A program a test starts beside itself (the game server, or this test program again as another
// machine): started without a shell, its output in files, watched without blocking, and killed by
// its own id when it overstays, so a hung child fails the test instead of hanging it.
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kvtest {

class ChildProcess {
public:
    // Standard output goes to `out`, error output to `err` (to `out` too when `err` is empty).
    ChildProcess(std::vector<std::string> args, std::vector<std::string> environment, const std::string &out,
                 const std::string &err = "");
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool Started() const { return pid_ > 0 || ended_; }
    // Started and not yet seen to end.
    bool Running() const { return pid_ > 0; }
    // True once it has ended; its status is kept.
    bool Ended();
    // Its exit code, 128 + the signal that ended it, or -1 while it runs.
    int Status() const { return status_; }
    // Whether it ended through exit() rather than a signal.
    bool Exited() const { return exited_; }
    bool Killed() const { return killed_; }
    void Signal(int signal) const;
    // SIGKILL to this one process, then waited for.
    void Kill();

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    bool exited_ = false;
    bool killed_ = false;
    int status_ = -1;
};

// This process's environment with the variables `set` names replaced by its values and those
// `drop` names left out, as "NAME=value" lines.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string> &set,
                                         const std::vector<std::string> &drop = {});

// A whole file as it stands ("" when it cannot be read).
std::string ReadFileText(const std::string &path);

} // namespace kvtest
