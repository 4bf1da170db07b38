#pragma once
// HTTP GET through libcurl with connect and total time-outs and an optional proxy.
#include <memory>
#include <string>
#include <string_view>

#include "platform/stream.h"

namespace io {

struct HttpOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::string proxy;  // empty: none
    long proxyPort = 0; // 0: the proxy's default
    long port = 0;      // the server's port in place of the URL's; 0 (or no port number): the URL's own
    // Dotted IPv4 address the request leaves from (servers tell machines apart by it); empty:
    // the system's choice.
    std::string sourceAddress;
};

struct HttpResult {
    bool ok = false; // transfer completed (any HTTP status)
    long status = 0; // HTTP status code
    std::string body;
    std::string error; // libcurl's text when !ok
};

HttpResult HttpGet(std::string_view url, const HttpOptions &options = {});
// The body as a readable stream; null when the request failed.
StreamPtr HttpStream(std::string_view url, const HttpOptions &options = {});

} // namespace io
