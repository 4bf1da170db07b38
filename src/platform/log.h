#pragma once
// The debug log: off at start; when on, every line goes to "<executable>.log" (recreated
// when logging starts) and to standard output.
#include <string>
#include <string_view>

namespace sys {

void SetLogging(bool on);
bool LoggingOn();
void LogLine(std::string_view line);
// Where the log goes; tests point it elsewhere. Empty = beside the executable.
void SetLogPath(std::string path);
std::string LogPath();
// Lines written while logging was on, kept for tests (cleared by SetLogging(true)).
const std::string &LogCapture();

} // namespace sys
