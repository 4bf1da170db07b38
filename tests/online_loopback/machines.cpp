/*
 * Runs the machines of a loopback race as child processes and watches them through the file
 * system. LoopbackGame picks one UDP port, fills each plan with it and with paths in its temporary
 * folder, and Start turns a plan into a MachineProcess with its own home there. From then on the
 * test learns of progress by polling for mark files and process exits, and Story gathers the
 * report and the ends of the logs for a failure message.
 */
#include "machines.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/free_port.h"

namespace kvtest {

namespace {

// The last lines of a long text.
std::string Tail(const std::string &text, size_t lines) {
    // Walks back over lines + 1 newlines, since the first one found usually ends the last line:
    // with "a\nb\nc\n" and lines = 1 it stops at index 3 and returns "c\n". Text without a final
    // newline yields one line more.
    size_t at = text.size();
    for (size_t n = 0; n <= lines; ++n) {
        // At 0, at - 1 would wrap round and the search would start again from the end.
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
    // On Linux /proc/self/exe is the running program itself, so the child needs no path to the
    // test binary.
    std::vector<std::string> args = {"/proc/self/exe", "--machine"};
    for (const std::string &arg : plan_.Arguments()) {
        args.push_back(arg);
    }
    // The parent's environment with the machine's own home; no desktop configuration folder.
    process_ = std::make_unique<ChildProcess>(args, EnvironmentWith({{"HOME", home_}}, {"XDG_CONFIG_HOME"}),
                                              home_ + "/stdout.txt", home_ + "/stderr.txt");
}

std::string MachineProcess::GameLog() const {
    return ReadFileText(home_ + "/korvane.log");
}

std::string MachineProcess::Story() const {
    return "---- " + plan_.name + " (" + plan_.address + ", " + plan_.role + ") report:\n" +
           ReadFileText(plan_.report) + "---- its log (end):\n" + Tail(GameLog(), 40) +
           "\n---- its error output (end):\n" + Tail(ReadFileText(home_ + "/stderr.txt"), 40) + "\n";
}

LoopbackGame::LoopbackGame(std::string server)
    : port_(FreeUdpPort({"127.0.0.2", "127.0.0.3", "127.0.0.4"})), server_(std::move(server)) {
    folder_.MakeDir("marks");
}

LoopbackGame::~LoopbackGame() {
    // Killed before the copy and before folder_ is destroyed, since the machines write into that
    // folder.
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
    // The name keys the report, the marks and the home folder, so machines of one game need
    // different names.
    plan.report = folder_.Path(name + ".report");
    plan.marks = folder_.Path("marks");
    return plan;
}

MachineProcess &LoopbackGame::Start(const MachinePlan &plan) {
    const std::string home = folder_.MakeDir("home-" + plan.name);
    // Held by pointer, so a returned reference stays valid when later starts grow the vector.
    machines.push_back(std::make_unique<MachineProcess>(plan, home));
    return *machines.back();
}

bool LoopbackGame::WaitForMark(MachineProcess &machine, const std::string &mark, int seconds) {
    const std::string path = folder_.Path("marks/" + machine.Plan().name + "." + mark);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Looked for before the exit check, so a mark found from a machine that has already ended
        // still counts.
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
            // Exited() stands first so that it is called on every machine each round; the other
            // way round, && would skip those after a running one.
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
