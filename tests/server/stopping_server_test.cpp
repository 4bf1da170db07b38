// korvane-server's HTTP side when it stops with answers under way (writes waiting for the
// database's thread), and requests that announce a body of no length.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http_server.h"
#include "platform/http.h"

namespace stopping_server_test {

using Clock = std::chrono::steady_clock;

// An HttpServer in the test's process on 127.0.0.1, whose handler holds every request on the
// path "/write" until the test answers it (a write waiting for its turn); any other is answered
// at once. Its log is kept.
class HeldServer {
public:
    explicit HeldServer(server::HttpLimits limits = {})
        : http_(
              limits,
              [this](const server::HttpRequest &request, server::HttpServer::Reply reply) {
                  if (request.path != "/write")
                      return reply({200, "listed\n", "listed"});
                  std::lock_guard lock(mutex_);
                  held_.push_back(std::move(reply));
                  changed_.notify_all();
              },
              [this](const std::string &line) {
                  std::lock_guard lock(mutex_);
                  log_.push_back(line);
                  changed_.notify_all();
              }) {
        std::string error;
        port_ = http_.Start("127.0.0.1", 0, error);
        EXPECT_GT(port_, 0) << error;
    }

    int Port() const { return port_; }
    server::HttpServer &Http() { return http_; }

    // The n-th client's request, sent as the game sends it, from an address of its own.
    std::future<io::HttpResult> Write(int n) {
        io::HttpOptions options;
        options.sourceAddress = "127.0.2." + std::to_string(1 + n);
        options.totalTimeoutMs = 60000;
        const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/write?n=" + std::to_string(n);
        return std::async(std::launch::async, [url, options] { return io::HttpGet(url, options); });
    }

    // Waits (up to a minute, for a busy machine) until `count` requests are held.
    bool Holding(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return held_.size() >= count; });
    }
    // Waits (up to a minute) for a log line holding `text`.
    bool Logged(const std::string &text) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return Count(text) > 0; });
    }
    // Answers every held request as stored.
    void AnswerAll() {
        std::vector<server::HttpServer::Reply> held;
        {
            std::lock_guard lock(mutex_);
            held.swap(held_);
        }
        for (server::HttpServer::Reply &reply : held)
            reply({200, "stored\n", "stored"});
    }
    // Log lines holding `text`.
    size_t LinesWith(const std::string &text) {
        std::lock_guard lock(mutex_);
        return Count(text);
    }
    std::string Log() {
        std::lock_guard lock(mutex_);
        std::string all;
        for (const std::string &line : log_)
            all += line + "\n";
        return all;
    }

private:
    size_t Count(const std::string &text) const {
        return static_cast<size_t>(std::count_if(
            log_.begin(), log_.end(), [&](const std::string &line) { return line.find(text) != std::string::npos; }));
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<server::HttpServer::Reply> held_;
    std::vector<std::string> log_;
    int port_ = 0;
    server::HttpServer http_; // last: stopped before the rest goes
};

// Forty writes wait for the database when the operator stops the server; the writes are then
// stored. Every client gets its answer, none a connection closed without one (the game would
// take its write for lost), and the log tells each one as answered.
TEST(StoppingServer, EveryAnswerGivenAtTheStopIsSentBeforeItsConnectionCloses) {
    HeldServer server;
    constexpr int kWrites = 40;
    std::vector<std::future<io::HttpResult>> writes;
    for (int i = 0; i < kWrites; ++i)
        writes.push_back(server.Write(i));
    ASSERT_TRUE(server.Holding(kWrites));

    std::thread stop([&] { server.Http().Stop(); });
    ASSERT_TRUE(server.Logged("stopping: 40 requests under way")) << server.Log();
    server.AnswerAll();
    stop.join();

    for (int i = 0; i < kWrites; ++i) {
        const io::HttpResult answer = writes[i].get();
        EXPECT_TRUE(answer.ok) << i << ": " << answer.error;
        EXPECT_EQ(answer.status, 200) << i;
        EXPECT_EQ(answer.body, "stored\n") << i;
    }
    EXPECT_EQ(server.LinesWith("GET /write 200 stored"), size_t{kWrites}) << server.Log();
    EXPECT_EQ(server.LinesWith("refused"), 0u) << server.Log();
    EXPECT_EQ(server.LinesWith("not sent"), 0u) << server.Log();
}

// A write whose answer does not come (a disk that hangs) does not keep the server from stopping:
// it is answered as refused when the stop's time is up, and the answer that comes later is
// still logged.
TEST(StoppingServer, AnAnswerThatDoesNotComeIsRefusedWhenTheStopsTimeIsUp) {
    server::HttpLimits limits;
    limits.stopSeconds = 1;
    HeldServer server(limits);
    std::vector<std::future<io::HttpResult>> writes;
    for (int i = 0; i < 3; ++i)
        writes.push_back(server.Write(i));
    ASSERT_TRUE(server.Holding(3));

    std::future<void> stopped = std::async(std::launch::async, [&] { server.Http().Stop(); });
    if (stopped.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        server.AnswerAll(); // lets the stop end, so the test does not hang
        stopped.wait();
        FAIL() << "the stop waits for answers that do not come";
    }
    for (auto &write : writes) {
        const io::HttpResult answer = write.get();
        EXPECT_TRUE(answer.ok) << answer.error;
        EXPECT_EQ(answer.status, 503);
        EXPECT_EQ(answer.body, "Refused: the server is stopping\n");
    }
    server.AnswerAll();
    EXPECT_EQ(server.LinesWith("GET /write 503 refused: no answer within 1 s of the stop"), 3u) << server.Log();
    EXPECT_EQ(server.LinesWith("GET /write 200 stored, after the stop had refused it"), 3u) << server.Log();
}

// A raw request from 127.0.0.1 and everything the server sends until it closes.
std::string Exchange(int port, const std::string &request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    std::string answer;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<size_t>(n));
        }
    }
    if (fd >= 0)
        ::close(fd);
    return answer;
}

// However a length of nothing is written, the request has no body and is answered; a length of
// one byte is a body, which the protocol has none of.
TEST(StoppingServer, ALengthOfNothingIsARequestWithoutABody) {
    HeldServer server;
    const struct {
        const char *length;
        const char *status;
    } cases[] = {
        {"0", "200"}, {"00", "200"}, {"000", "200"}, {"  0", "200"}, {"01", "400"}, {"1", "400"},
    };
    for (const auto &c : cases) {
        const std::string answer = Exchange(server.Port(), std::string("GET /list HTTP/1.1\r\nHost: x\r\n"
                                                                       "Connection: close\r\nContent-Length: ") +
                                                               c.length + "\r\n\r\n");
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << "\"" << c.length << "\": " << answer;
        if (std::string(c.status) == "200") {
            EXPECT_NE(answer.find("\r\n\r\nlisted\n"), std::string::npos) << c.length << ": " << answer;
        }
    }
}

} // namespace stopping_server_test
