#pragma once
// The server's HTTP side on libmicrohttpd, made for clients on the open internet: a few worker
// threads each polling many connections, so idle and slow clients hold a socket but no worker;
// bounds on connections in all and per address, on the request head's size, lines and time and
// on the time to take an answer; a request body is never read. A request whose answer waits
// (for the database's writer) is set aside until the answer comes, so it holds no worker either.
// Every request gets one log line, the refused ones included.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace server {

struct HttpLimits {
    int workers = 8;
    int connections = 1000;        // open at once, in all
    int connectionsPerAddress = 8; // open at once from one address
    size_t headBytes = 16 * 1024;  // request line and header lines
    int headLines = 100;           // header lines
    int headSeconds = 10;          // from the connection (or the last answer) to a whole head
    int answerSeconds = 30;        // to take an answer
    // At a stop, for the answers under way to be given and sent; one not given by then is sent
    // as refused. The game gives up on a request after 15 s.
    int stopSeconds = 10;
};

struct HttpRequest {
    std::string remote; // dotted IPv4 address of the peer
    std::string method;
    std::string path;                                       // decoded, without the query
    std::vector<std::pair<std::string, std::string>> query; // decoded, in order
    // The first value of `key`; false when it is missing.
    bool Param(const char *key, std::string &value) const;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string note; // for the log line
};

class HttpServer {
public:
    // Takes the answer, once, from any thread: within the handler's call or later.
    using Reply = std::function<void(HttpAnswer)>;
    using Handler = std::function<void(const HttpRequest &, Reply)>;
    using LogSink = std::function<void(const std::string &)>;

    HttpServer(HttpLimits limits, Handler handler, LogSink log);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    // Listens and serves on threads of its own; the bound port (a free one for 0), or 0 with
    // `error` set.
    int Start(const std::string &address, int port, std::string &error);
    // Takes no more requests, sends the answers under way (refusing those not given within
    // stopSeconds) and closes every connection.
    void Stop();

    struct Connection; // a connection's deadlines, seen by the watchdog
    struct Exchange;   // one request's state, from its request line to its end
    struct Awaited;    // an answer the handler has not given yet, shared with its Reply

private:
    friend struct HttpCallbacks;
    // Hands the request to the handler; the connection is set aside until the answer comes. False
    // when the server is stopping.
    bool Ask(MHD_Connection *connection, Exchange &exchange, const char *url, const char *method);
    // Queues the answer, and logs it; false when the library did not take it.
    bool Send(MHD_Connection *connection, Exchange &exchange, const HttpAnswer &answer, const char *url,
              const char *method);
    // The answer to a request handed on, from the handler or from the stop; the first one counts.
    void Give(const std::shared_ptr<Awaited> &awaited, HttpAnswer answer, bool atStop);
    // A request handed on has ended: its answer sent, or its connection closed.
    void Ended();
    void SetDeadline(Connection *connection, std::chrono::steady_clock::time_point deadline);
    bool Expired(Connection *connection);
    void Watch();

    HttpLimits limits_;
    Handler handler_;
    LogSink log_;
    MHD_Daemon *daemon_ = nullptr;

    // The watchdog ends connections past their deadline by shutting their socket down; the
    // library then closes them on its own thread. The map is changed under the mutex only, and
    // a connection leaves it before the library closes its socket, so no socket number is
    // shut down after it has been reused.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::map<Connection *, int> sockets_;
    bool stopping_ = false; // no request is handed on
    bool watching_ = false; // the watchdog runs
    int open_ = 0;          // requests handed to the handler whose answer is not sent yet
    std::set<std::shared_ptr<Awaited>> unanswered_;
    std::thread watchdog_;
};

} // namespace server
