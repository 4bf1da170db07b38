// korvane-server: the master server and lap-time leaderboard of Korvane.
#include <pthread.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "http_server.h"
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

    // The signals are taken by this thread in sigwait; the server's worker threads, started
    // later, inherit the blocked mask and never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    // A socket per connection, and the database's files: the soft limit of open files is often
    // lower than the connections allowed.
    server::HttpLimits limits;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
        files.rlim_cur < static_cast<rlim_t>(limits.connections) + 64) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, static_cast<rlim_t>(limits.connections) + 64);
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // SQLite counts every allocation under one lock of the whole process, which the readers and
    // the writer then take by turns thousands of times a second; the server reads no such count.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    server::StoreLimits storeLimits;
    storeLimits.tracks = options.maxTracks;
    storeLimits.lapsPerTrack = options.maxLapsPerTrack;
    storeLimits.readers = limits.workers;
    // A write waiting for its turn holds its connection: as many may wait as may be open.
    storeLimits.writers = limits.connections;
    std::unique_ptr<server::Store> store = server::Store::Open(options.database, storeLimits, Log, error);
    if (!store) {
        Log("korvane-server: cannot open the database " + options.database + ": " + error);
        return 1;
    }
    server::ServiceOptions serviceOptions;
    serviceOptions.salt = options.salt;
    serviceOptions.stallMs = options.stallMs;
    server::Service service(*store, serviceOptions, NowSeconds, Log);
    server::HttpServer http(
        limits,
        [&service](const server::HttpRequest &request, server::HttpServer::Reply reply) {
            service.Handle(request, std::move(reply));
        },
        Log);
    const int port = http.Start(options.address, options.port, error);
    if (port <= 0) {
        Log("korvane-server: cannot listen on " + options.address + ":" + std::to_string(options.port) + ": " + error);
        return 1;
    }
    if (!options.saltGiven)
        Log("korvane-server: the leaderboard uses the salt the game ships with");
    Log("korvane-server: listening on " + options.address + ":" + std::to_string(port) + ", database " +
        options.database);

    int received = 0;
    sigwait(&stopSignals, &received);
    // Stalled answers end at once; the answers under way, those waiting for the store's thread
    // included, are finished before the store closes.
    service.Stop();
    http.Stop();
    store.reset();
    Log("korvane-server: stopped");
    return 0;
}
