/*
 * Checks that HTTP requests which cannot succeed report an error instead of returning data. A
 * loopback port that is bound but not listening makes connections fail without any outside server.
 * It serves once as the target and once as the proxy, next to addresses that are malformed, empty
 * or of a scheme that is not allowed.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/http.h"

namespace {

// A localhost port that refuses connections: bound so nobody else takes it, never listened on.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // Port 0 in the zeroed address lets the system pick a free port, which getsockname then
        // reads back. If any step fails, port_ stays 0, and the tests check for that first.
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr *>(&addr), &len) == 0) {
            port_ = ntohs(addr.sin_port);
        }
    }
    ~ClosedPort() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(Http, FailuresGiveErrorTextAndNoStream) {
    ClosedPort closed;
    ASSERT_NE(closed.Port(), 0);
    const std::string refused = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/list.php";
    io::HttpOptions quick;
    // Short limits keep the test from hanging if a connection stalls instead of being refused.
    quick.connectTimeoutMs = 2000;
    quick.totalTimeoutMs = 3000;
    const std::string cases[] = {
        refused,
        "not a url at all",
        "file:///etc/passwd", // only http and https may be fetched
        "",
    };
    for (const std::string &url : cases) {
        SCOPED_TRACE(url);
        const io::HttpResult result = io::HttpGet(url, quick);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.body.empty());
        EXPECT_EQ(io::HttpStream(url, quick), nullptr);
    }
}

TEST(Http, UnreachableProxyFails) {
    ClosedPort closed;
    ASSERT_NE(closed.Port(), 0);
    io::HttpOptions options;
    options.connectTimeoutMs = 2000;
    options.totalTimeoutMs = 3000;
    options.proxy = "127.0.0.1";
    // The connection to the proxy is what gets refused.
    options.proxyPort = closed.Port();
    const io::HttpResult result = io::HttpGet("http://example.invalid/", options);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

} // namespace
