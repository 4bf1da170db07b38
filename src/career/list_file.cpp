/*
 * Reads a list file into memory as its entry lines, which a caller can then cut into fields from
 * the left.
 */
#include "career/list_file.h"

#include "platform/stream.h"

bool ReadListFile(std::string_view path, std::vector<std::string> &lines) {
    lines.clear();
    io::StreamPtr stream = io::ReadStream(path);
    if (!stream) {
        return false;
    }
    bool first = true;
    while (!stream->Eof()) {
        std::string line = stream->ReadLine();
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        first = false;
        // Blank lines are kept as empty entries.
        if (!line.empty() && line[0] == ';') {
            continue;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

// An empty field alone does not mean the end: ",b" gives one and moves on to "b", while "b" gives
// one and stays put.
std::string_view TakeListField(std::string_view &rest) {
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        return {};
    }
    std::string_view field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return field;
}
