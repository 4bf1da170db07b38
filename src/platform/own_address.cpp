#include "platform/own_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace net {

std::string FirstOwnIPv4() {
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return "127.0.0.1";
    std::string found;
    for (ifaddrs *entry = list; entry && found.empty(); entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            found = text;
    }
    freeifaddrs(list);
    return found.empty() ? "127.0.0.1" : found;
}

bool IsDottedIPv4(std::string_view text) {
    // inet_pton reads up to the first zero byte: what followed one would pass unread.
    if (text.size() > 15 || text.find('\0') != std::string_view::npos)
        return false;
    const std::string copy(text);
    in_addr parsed{};
    // inet_pton takes exactly four decimal parts, unlike inet_aton.
    return inet_pton(AF_INET, copy.c_str(), &parsed) == 1;
}

} // namespace net
