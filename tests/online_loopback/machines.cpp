#include "machines.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char **environ;

namespace kvtest {

namespace {

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last lines of a long text.
std::string Tail(const std::string &text, size_t lines) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines; ++n) {
        if (at == 0) {
            return text;
        }
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) {
            return text;
        }
    }
    return text.substr(at + 1);
}

} // namespace

MachineProcess::MachineProcess(MachinePlan plan, const std::string &home) : plan_(std::move(plan)), home_(home) {
    std::vector<std::string> args = {"/proc/self/exe", "--machine"};
    for (const std::string &arg : plan_.Arguments()) {
        args.push_back(arg);
    }
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // The parent's environment with the machine's own home; no desktop configuration folder.
    std::vector<std::string> environment = {"HOME=" + home_};
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_CONFIG_HOME=", 0) != 0) {
            environment.push_back(variable);
        }
    }
    std::vector<char *> envp;
    for (std::string &variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const std::string out = home_ + "/stdout.txt";
    const std::string err = home_ + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

MachineProcess::~MachineProcess() {
    Kill();
}

bool MachineProcess::Exited() {
    if (exited_) {
        return true;
    }
    if (pid_ <= 0) {
        return true;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        return true;
    }
    return false;
}

void MachineProcess::Kill() {
    if (Exited()) {
        return;
    }
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    pid_ = -1;
    status_ = 128 + SIGKILL;
}

std::string MachineProcess::GameLog() const {
    return ReadAll(home_ + "/korvane.log");
}

std::string MachineProcess::Story() const {
    return "---- " + plan_.name + " (" + plan_.address + ", " + plan_.role + ") report:\n" + ReadAll(plan_.report) +
           "---- its log (end):\n" + Tail(GameLog(), 40) + "\n---- its error output (end):\n" +
           Tail(ReadAll(home_ + "/stderr.txt"), 40) + "\n";
}

LoopbackGame::LoopbackGame(int port, std::string server) : port_(port), server_(std::move(server)) {
    folder_.MakeDir("marks");
}

LoopbackGame::~LoopbackGame() {
    for (const auto &machine : machines) {
        machine->Kill();
    }
    if (const char *keep = std::getenv("KV_LOOPBACK_KEEP"); keep != nullptr && *keep != '\0') {
        std::error_code ignored;
        std::filesystem::copy(folder_.Root(), keep, std::filesystem::copy_options::recursive, ignored);
    }
}

MachinePlan LoopbackGame::Plan(const std::string &role, const std::string &name, const std::string &address) const {
    MachinePlan plan;
    plan.role = role;
    plan.name = name;
    plan.address = address;
    plan.port = port_;
    plan.server = server_;
    plan.report = folder_.Path(name + ".report");
    plan.marks = folder_.Path("marks");
    return plan;
}

MachineProcess &LoopbackGame::Start(const MachinePlan &plan) {
    const std::string home = folder_.MakeDir("home-" + plan.name);
    machines.push_back(std::make_unique<MachineProcess>(plan, home));
    return *machines.back();
}

bool LoopbackGame::WaitForMark(MachineProcess &machine, const std::string &mark, int seconds) {
    const std::string path = folder_.Path("marks/" + machine.Plan().name + "." + mark);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (access(path.c_str(), F_OK) == 0) {
            return true;
        }
        if (machine.Exited()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool LoopbackGame::WaitForAll(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        bool all = true;
        for (const auto &machine : machines) {
            all = machine->Exited() && all;
        }
        if (all) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const auto &machine : machines) {
        machine->Kill();
    }
    return false;
}

std::string LoopbackGame::Stories() const {
    std::string text;
    for (const auto &machine : machines) {
        text += machine->Story();
    }
    return text;
}

} // namespace kvtest
