#include "platform/log.h"

#include <cstdio>
#include <memory>

#include "platform/files.h"
#include "platform/printable_text.h"

namespace sys {

namespace {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

struct LogState {
    bool on = false;
    std::string path;
    std::unique_ptr<std::FILE, FileCloser> file;
    std::string capture;
};

LogState &State() {
    static LogState state;
    return state;
}

} // namespace

void SetLogging(bool on) {
    LogState &s = State();
    if (!on) {
        s.on = false;
        s.file.reset();
        return;
    }
    s.on = true;
    s.capture.clear();
    // "e": the log must not leak into a browser or a restarted copy of the game.
    s.file.reset(std::fopen(LogPath().c_str(), "we"));
    if (!s.file) {
        std::fprintf(stderr, "Cannot create the log file %s\n", LogPath().c_str());
    }
}

bool LoggingOn() {
    return State().on;
}

void LogLine(std::string_view raw) {
    LogState &s = State();
    if (!s.on) {
        return;
    }
    // Lines quote names read from files and peers; a damaged one must not garble the log. Plain
    // ASCII, nearly every line, goes out as it is.
    bool plain = true;
    for (const char c : raw)
        plain = plain && c >= 0x20 && c < 0x7F;
    const std::string printable = plain ? std::string() : PrintableLine(raw);
    const std::string_view line = plain ? raw : std::string_view(printable);
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file.get());
        std::fputc('\n', s.file.get());
        std::fflush(s.file.get());
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    s.capture.append(line);
    s.capture += '\n';
}

void SetLogPath(std::string path) {
    State().path = std::move(path);
}

std::string LogPath() {
    const LogState &s = State();
    if (!s.path.empty()) {
        return s.path;
    }
    const std::string exe = io::ExecutablePath();
    if (exe.empty()) {
        return "korvane.log";
    }
    return io::StripExt(exe) + ".log";
}

const std::string &LogCapture() {
    return State().capture;
}

} // namespace sys
