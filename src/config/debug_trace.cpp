#include "config/debug_trace.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool DebuggerAttached() {
    // Asked once: a debugger that attaches later is rare enough not to pay a file read per line.
    static const bool attached = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("TracerPid:", 0) == 0) {
                return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
            }
        }
        return false;
    }();
    return attached;
}

} // namespace

void DebugTrace(std::string_view line) {
    if (!DebuggerAttached()) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
