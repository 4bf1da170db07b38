#include "support/server_process.h"

#include <signal.h>

#include <chrono>
#include <thread>

namespace kvtest {

ServerProcess::ServerProcess(const std::string &database, const std::vector<std::string> &extra)
    : logPath_(database + ".log") {
    std::vector<std::string> args = {KV_SERVER_PROGRAM, "--address", "127.0.0.1", "--port", "0",
                                     "--database",      database};
    args.insert(args.end(), extra.begin(), extra.end());
    process_ = std::make_unique<ChildProcess>(args, EnvironmentWith({}), "/dev/null", logPath_);
    if (!process_->Started())
        return;
    // A sanitized build takes a moment to start, and a busy machine many; the log tells the port
    // it got. The wait ends as soon as it does, so the limit is a generous one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const std::string marker = "listening on 127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string log = Log();
        const size_t at = log.rfind(marker);
        if (at != std::string::npos && log.find('\n', at) != std::string::npos) {
            port_ = std::stoi(log.substr(at + marker.size()));
            return;
        }
        if (process_->Ended())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Still there after its time to stop, the process is killed by its id as the child goes.
ServerProcess::~ServerProcess() {
    Stop();
}

std::string ServerProcess::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

io::HttpResult ServerProcess::Get(const std::string &pathAndQuery, const std::string &from) const {
    io::HttpOptions options;
    options.connectTimeoutMs = 5000;
    options.totalTimeoutMs = 10000;
    options.sourceAddress = from;
    return io::HttpGet(Url(pathAndQuery), options);
}

std::string ServerProcess::Url(const std::string &pathAndQuery) const {
    return BaseUrl() + pathAndQuery;
}

int ServerProcess::Stop() {
    if (!process_ || !process_->Running())
        return -1;
    process_->Signal(SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (process_->Ended())
            return process_->Exited() ? process_->Status() : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string ServerProcess::Log() const {
    return ReadFileText(logPath_);
}

} // namespace kvtest
