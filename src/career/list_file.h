#pragma once
// The game's comma-separated list files (currencies, shop items): one entry a line, lines
// starting with ";" are comments.
#include <string>
#include <string_view>
#include <vector>

// The entry lines of the file, CR dropped and a UTF-8 byte-order mark ignored; false when the
// file cannot be opened.
bool ReadListFile(std::string_view path, std::vector<std::string> &lines);

// The next field up to a comma, which is consumed; without a comma the field is empty and the
// rest of the line stays for the caller.
std::string_view TakeListField(std::string_view &rest);
