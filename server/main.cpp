// korvane-server: the master server and lap-time leaderboard of Korvane.
#include <httplib.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>

#include "options.h"
#include "service.h"
#include "store.h"

namespace {

std::mutex gLogMutex;

// One line to standard error; control characters (a path can carry them) become "?".
void Log(const std::string &line) {
    std::string clean = line;
    for (char &c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    std::lock_guard lock(gLogMutex);
    std::fprintf(stderr, "%s\n", clean.c_str());
    std::fflush(stderr);
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char **argv) {
    server::Options options;
    std::string error;
    if (!server::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "korvane-server: " << error << "\n\n" << server::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << server::Usage();
        return 0;
    }

    // The signals are taken by one thread of our own; the server's worker threads, started
    // later, inherit the blocked mask and never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<server::Store> store = server::Store::Open(options.database, error);
    if (!store) {
        Log("korvane-server: cannot open the database " + options.database + ": " + error);
        return 1;
    }
    server::Service service(*store, {options.salt, options.stallMs}, NowSeconds, Log);
    httplib::Server http;
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    service.Install(http);

    int port = options.port;
    if (port == 0) {
        port = http.bind_to_any_port(options.address);
    } else if (!http.bind_to_port(options.address, port)) {
        port = -1;
    }
    if (port <= 0) {
        Log("korvane-server: cannot listen on " + options.address + ":" + std::to_string(options.port));
        return 1;
    }
    if (!options.saltGiven)
        Log("korvane-server: the leaderboard uses the salt the game ships with");
    Log("korvane-server: listening on " + options.address + ":" + std::to_string(port) + ", database " +
        options.database);

    std::atomic<bool> listenEnded{false};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        service.Stop();
        // A signal just after start-up can come before the server runs, when a stop would
        // be lost: ask again until it has ended.
        while (!listenEnded) {
            http.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const bool served = http.listen_after_bind();
    listenEnded = true;
    // The stopper waits for a signal; after a failure it is sent one so that it ends too.
    if (!served)
        pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    store.reset();
    Log(served ? "korvane-server: stopped" : "korvane-server: the server failed");
    return served ? 0 : 1;
}
