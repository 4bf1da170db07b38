#pragma once
// The test's side of a loopback race: each machine started as a process of this program (no
// shell), in a home folder of its own, and watched with a deadline; a machine that overstays is
// killed by its id and its report and logs are shown with the failure.
#include <memory>
#include <string>
#include <vector>

#include "machine.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace kvtest {

class MachineProcess {
public:
    MachineProcess(MachinePlan plan, const std::string &home);
    bool Started() const { return process_->Started(); }
    // True once the process has ended (its status is then kept).
    bool Exited() { return process_->Ended(); }
    int ExitStatus() const { return process_->Status(); }
    void Kill() { process_->Kill(); }
    const MachinePlan &Plan() const { return plan_; }
    Report ReadBack() const { return ReadReport(plan_.report); }
    // The report, the game's debug log and the process's own output, for a failure message.
    std::string Story() const;
    // The game's debug log.
    std::string GameLog() const;

private:
    MachinePlan plan_;
    std::string home_;
    std::unique_ptr<ChildProcess> process_;
};

// A race's machines in one temporary folder.
class LoopbackGame {
public:
    // On a UDP port free on all three addresses; through the game server at `server`, or on a LAN.
    explicit LoopbackGame(std::string server = "");
    int Port() const { return port_; }
    // With KV_LOOPBACK_KEEP naming a folder, the machines' folders are copied there for a look.
    ~LoopbackGame();

    // A plan with this game's port, server, report and marks filled in.
    MachinePlan Plan(const std::string &role, const std::string &name, const std::string &address) const;
    MachineProcess &Start(const MachinePlan &plan);
    // Waits for a machine's mark (false when the deadline passes or the machine ends first).
    bool WaitForMark(MachineProcess &machine, const std::string &mark, int seconds);
    // Waits for every machine to end; those still running at the deadline are killed. True when
    // all ended by themselves.
    bool WaitForAll(int seconds);
    std::string Stories() const;

    std::vector<std::unique_ptr<MachineProcess>> machines;

private:
    TempFolder folder_;
    int port_;
    std::string server_;
};

} // namespace kvtest
