#pragma once
// A UDP port for a test's games, free on each of their loopback addresses:
//
//   const int port = kvtest::FreeUdpPort({"127.0.0.2", "127.0.0.3"});   // 0 when none was found
//
// The system picks one on the first address and the others are tried on it. Another program may
// still take it before the game binds it, but two tests (or two checkouts' tests run side by
// side) no longer pick the same one by design, as they did with the install's fixed port.
#include <string>
#include <vector>

namespace kvtest {

int FreeUdpPort(const std::vector<std::string> &addresses);

} // namespace kvtest
