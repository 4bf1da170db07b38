/*
 * Finds the port by really binding a UDP socket on each address in turn: the first bind asks for
 * port 0, the kernel's choice is read back, and the rest must succeed on that same number. A clash
 * drops the whole attempt and starts again, up to 20 times.
 */
#include "support/free_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace kvtest {

// An empty list leaves the port at 0, so the result is 0.
int FreeUdpPort(const std::vector<std::string> &addresses) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::vector<int> sockets;
        int port = 0;
        bool free = true;
        for (const std::string &address : addresses) {
            const int fd = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in bind_to{};
            bind_to.sin_family = AF_INET;
            bind_to.sin_port = htons(static_cast<uint16_t>(port));
            inet_pton(AF_INET, address.c_str(), &bind_to.sin_addr);
            if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr *>(&bind_to), sizeof bind_to) != 0) {
                free = false;
                if (fd >= 0) {
                    close(fd);
                }
                break;
            }
            sockets.push_back(fd);
            if (port == 0) {
                sockaddr_in bound{};
                socklen_t length = sizeof bound;
                getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &length);
                port = ntohs(bound.sin_port);
            }
        }
        // Closed before returning, so the caller can bind the port itself.
        for (const int fd : sockets) {
            close(fd);
        }
        // The game binds the port and, for a client joining its own address, the next one.
        if (free && port > 0 && port < 65535) {
            return port;
        }
    }
    return 0;
}

} // namespace kvtest
