#pragma once
// Buffered streams over files on disk. Writing a new content (OpenMode::Write) goes to a
// temporary file that replaces the target when the stream is closed, and only when every
// write succeeded; ReadWrite changes the existing file in place.
#include <string_view>

#include "platform/stream.h"

namespace io {

// The path may use "\" or "/"; an existing file is found case-insensitively when the exact
// path is missing. Null when the file cannot be opened.
StreamPtr OpenFileStream(std::string_view path, OpenMode mode);
// How many times a file stream has been asked for so far in this run: a race, once under way,
// must not read files, and tests and benchmarks check that by this count.
long FileStreamsOpened();

} // namespace io
