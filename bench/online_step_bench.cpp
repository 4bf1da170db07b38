// A client's race step: the same race as the offline step, on the same track in the same run,
// but with 23 of the 24 cars remote, each taking a car-state message from the host every
// 100 ms through the game's receiving side, and the network pump serviced once a step. The
// client's step should stay within 1.2 times the offline step, and the messages must not
// allocate.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench.h"
#include "car/car.h"
#include "car/car_hooks.h"
#include "career/driver.h"
#include "gl/allocation_count.h"
#include "median.h"
#include "online/online.h"
#include "race_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Median;

headless::RaceSetup Setup() {
    headless::RaceSetup setup;
    setup.track = 3;
    setup.laps = 5;
    setup.seed = 17;
    setup.watch = false;
    return setup;
}

// Median microseconds of a step; `client` makes every car but the first remote.
double TimeSteps(const bench::Options &options, bool client, long *allocations, int *messages) {
    headless::SteppedRace race(Setup());
    std::vector<TCarRef> remote;
    std::shared_ptr<THost> host;
    int hostPort = 0;
    const auto peer = std::make_shared<TPeer>();
    peer->userdata = std::make_shared<TPeerObject>();
    TPacket packet;
    packet.Reserve(kMaxPacketBytes);
    if (client) {
        for (size_t i = 1; i < TCar::list->size(); ++i) {
            (*TCar::list)[i]->controller = 2;
            remote.push_back((*TCar::list)[i]);
        }
        TOnline::hosting = 0;
        TOnline::netstatus = CNETWORK_RACE;
        // A host on this machine to be connected to, served between the timed steps.
        for (int port = 47700; port < 47800 && !host; ++port) {
            host = THost::Create("127.0.0.1", port, 1);
            hostPort = port;
        }
        TOnline::myhost = THost::Create("127.0.0.1", 0, 1);
        if (host && TOnline::myhost) {
            TOnline::myhost->Connect("127.0.0.1", hostPort);
        }
        GetCarHooks().updateNetwork = [] { TOnline::UpdateNetwork(); };
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(race.StepCap()));
    long allocated = 0;
    int sent = 0;
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    // The remote cars never finish on their own, so both races run the same number of steps.
    const int steps = std::min(race.StepCap(), options.quick ? 400 : 4000);
    NetEvent event;
    while (race.Steps() < steps) {
        if (host) {
            host->WaitEvent(0, event);
        }
        const auto start = Clock::now();
        if (client) {
            // Each remote car hears from the host every fourth step (100 ms), spread over the steps.
            const kvtest::AllocationCount count;
            for (size_t i = static_cast<size_t>(race.Steps() % 4); i < remote.size(); i += 4) {
                const TCar &car = *remote[i];
                CarDataFields fields{car.mydriver->id,
                                     car.gassing,
                                     car.steering,
                                     car.boost,
                                     static_cast<int>(car.direction),
                                     static_cast<float>(car.x + std::cos(car.direction * kRadians) * car.speed),
                                     static_cast<float>(car.y + std::sin(car.direction * kRadians) * car.speed),
                                     car.drift,
                                     car.steer,
                                     car.speed,
                                     car.xvel,
                                     car.yvel,
                                     0};
                WriteCarData(packet, fields);
                packet.Seek(0);
                TOnline::HandlePacket(peer, packet);
                ++sent;
            }
            allocated += count.Count();
        }
        const bool more = race.Step();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!more)
            break;
    }
    if (client) {
        TOnline::myhost.reset();
        TOnline::netstatus = CNETWORK_OFFLINE;
    }
    if (allocations != nullptr)
        *allocations = allocated;
    if (messages != nullptr)
        *messages = sent;
    return Median(times);
}

int OnlineStepBench(const bench::Options &options) {
    const double offline = TimeSteps(options, false, nullptr, nullptr);
    long allocations = 0;
    int messages = 0;
    const double client = TimeSteps(options, true, &allocations, &messages);
    const double again = TimeSteps(options, false, nullptr, nullptr);
    const double reference = std::max(offline, again);
    std::printf("offline step: %.2f us median (%.2f us timed again after the client's)\n", offline, again);
    std::printf("client step with 23 remote cars: %.2f us median; %.2f times the offline step (goal 1.2 at most)\n",
                client, reference > 0 ? client / reference : 0.0);
    std::printf("car-state messages handled: %d, allocations while handling them: %ld (goal 0)\n", messages,
                allocations);
    return 0;
}

KV_BENCH("online client step", OnlineStepBench);

} // namespace
