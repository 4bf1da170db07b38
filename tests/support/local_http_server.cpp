/*
 * Serves canned answers from one background thread. The constructor binds a port of the kernel's
 * choosing and starts Serve, which reads a request head, calls the answer and closes the
 * connection before taking the next. The destructor wakes that thread by shutting the listening
 * socket down, then joins it.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace kvtest {

LocalHttpServer::LocalHttpServer(std::string address, Answer answer, bool listen)
    : address_(std::move(address)), answer_(std::move(answer)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    inet_pton(AF_INET, address_.c_str(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    // The port in addr is still 0 here, so bind picks a free one and getsockname writes it back.
    // On failure the port stays 0 and no thread starts.
    if (bind(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        return;
    }
    port_ = ntohs(addr.sin_port);
    if (!listen || ::listen(fd_, 8) != 0) {
        return;
    }
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // Ends the accept the thread waits in.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string LocalHttpServer::Url(const std::string &path) const {
    return "http://" + address_ + ":" + std::to_string(port_) + path;
}

void LocalHttpServer::Serve() {
    for (;;) {
        const int peer = accept(fd_, nullptr, nullptr);
        if (peer < 0) {
            return;
        }
        std::string head;
        char buffer[1024];
        // The blank line can be split between two reads, so the whole text is searched each time.
        // A client that stops early still gets its partial head answered.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            head.append(buffer, static_cast<size_t>(n));
        }
        const Reply reply = answer_(head);
        const std::string response =
            "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Error") +
            "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
        // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE that would end
        // the test process.
        send(peer, response.data(), response.size(), MSG_NOSIGNAL);
        close(peer);
    }
}

} // namespace kvtest
