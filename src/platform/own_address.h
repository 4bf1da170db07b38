#pragma once
// This machine's own IPv4 address, for the game's sockets and its requests to outside servers.
#include <string>
#include <string_view>

namespace net {

// The first IPv4 address of an interface that is up and not loopback, dotted; "127.0.0.1"
// when there is none.
std::string FirstOwnIPv4();
// True for a dotted IPv4 address such as "192.0.2.7" (four decimal parts, nothing else).
bool IsDottedIPv4(std::string_view text);

} // namespace net
