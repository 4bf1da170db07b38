#pragma once
// A small HTTP server of a test's own on a loopback address, for the game's web requests: each
// connection's request head is handed to `answer`, whose reply goes back with "Connection: close",
// until the server is destroyed.
//
//   kvtest::LocalHttpServer server("127.0.0.2", [](const std::string &head) {
//       return kvtest::LocalHttpServer::Reply{200, "hello"};
//   });
//   const std::string url = server.Url("/help/");
#include <functional>
#include <string>
#include <thread>

namespace kvtest {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    // Called on the server's thread, one request at a time.
    using Answer = std::function<Reply(const std::string &head)>;

    // With `listen` false the port is bound but refuses every connection: no server there.
    LocalHttpServer(std::string address, Answer answer, bool listen = true);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string &path) const;

private:
    void Serve();

    std::string address_;
    Answer answer_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

} // namespace kvtest
