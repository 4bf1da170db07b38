#pragma once
// korvane-server started for a test: on 127.0.0.1, a free port, the given database, its log in
// a file the test reads (made afresh for each start). Stopped with SIGTERM when the object goes.
//
//   kvtest::ServerProcess server(dir.Path("lists.db"), {"--leaderboard-salt", "abcdefghij"});
//   ASSERT_TRUE(server.Running());
//   server.Get("/gameservers/...?action=listservers");
//   EXPECT_EQ(server.Stop(), 0);   // the exit status; the log stays readable
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"
#include "support/child_process.h"

namespace kvtest {

class ServerProcess {
public:
    ServerProcess(const std::string &database, const std::vector<std::string> &extra = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    bool Running() const { return port_ > 0 && process_ && process_->Running(); }
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path and query.
    std::string Url(const std::string &pathAndQuery) const;
    std::string BaseUrl() const;
    // A GET of the path and query sent from `from`: each loopback address stands for a machine of
    // its own, as the server counts them. 5 s to connect and 10 s in all, for a busy machine.
    io::HttpResult Get(const std::string &pathAndQuery, const std::string &from = "127.0.0.1") const;
    // Sends SIGTERM and waits; the exit status, or -1 when it did not end by itself.
    int Stop();
    // Everything the server has logged so far.
    std::string Log() const;

private:
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
    std::string logPath_;
};

} // namespace kvtest
