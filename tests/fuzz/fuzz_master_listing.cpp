// The master server's answers, split into lines as the client splits a reply: the games and
// players lists as the lobby's tables show them, and each line as it may go to the log.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.h"
#include "online/master_server.h"

KV_FUZZ_TARGET(fuzz_master_listing) {
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < body.size() && lines.size() < kMaxListingLines) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        std::string line(body.substr(start, end - start));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        start = end + 1;
    }
    ServerTableRows(lines);
    PlayerTableRows(lines);
    for (const std::string &line : lines) {
        LoggableListingLine(line);
    }
    return 0;
}
