#pragma once
// One game machine of a loopback race: the real program body in a process of its own, drawn into
// a recorder (no window, no sound), its own user folder and address, the player's car handed to
// the computer driver, the prompts answered from a plan, and what the player saw written line by
// line to a report the test reads.
#include <map>
#include <string>
#include <vector>

namespace kvtest {

// What one machine does. Passed to the child as "--key=value" arguments.
struct MachinePlan {
    std::string role = "client"; // "host" or "client"
    std::string name;            // the player's name
    std::string address;         // this machine's own address (Network.ini ownaddress)
    std::string hostAddress;     // a LAN client types it to join
    int port = 0;                // the game's UDP port
    std::string server;          // the master server's base address; empty: a LAN game
    std::string password;        // host: the game's password; client: what it types to join
    std::string wrongPassword;   // client: typed first, before the right one
    int clients = 2;             // host: the players it waits for
    int qualifying = 1;          // host: a one-lap qualifying before the race
    int bots = 0;                // host: computer cars in the race
    int laps = 3;                // host: the race's laps
    int damage = 1;              // host: the cars take damage (off: no contact wrecks a car)
    int quitAtLap = 0;           // client: leaves the race once its car has this many laps
    int leaveAtResults = 0;      // client: back to its lobby from the results once its car is over
    int keyLaps = 0;             // race laps driven on the arrow keys before the computer drives
    int fillTank = 0;            // the tank filled in the set-up menu on the grid: no pit stop
    std::string report;          // the report file
    std::string marks;           // a folder where the machine leaves marks for the test

    std::vector<std::string> Arguments() const;
    static MachinePlan FromArguments(int argc, char **argv);
};

// The child's whole life: the body started, the plan played, the report written. Its exit status.
int RunMachine(const MachinePlan &plan);

// A report read back: every line "key: value", in order, values of one key together.
struct Report {
    std::multimap<std::string, std::string> lines;
    std::string text;

    std::vector<std::string> All(const std::string &key) const;
    // The value of the n-th line of that key ("" when there is none).
    std::string Nth(const std::string &key, size_t n) const;
    size_t Count(const std::string &key) const { return lines.count(key); }
};
Report ReadReport(const std::string &path);

} // namespace kvtest
