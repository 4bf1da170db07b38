#pragma once
// The folder map at link time: each library may take a symbol only from itself and from the
// libraries its row lists. The libraries are static, so the linker of a whole program finds any
// symbol in any of them; this check reads each library's symbol table instead and refuses a
// symbol whose only definition is in a library the row does not list.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace link_check {

struct Library {
    std::string name;
    std::set<std::string> defined;   // strong definitions only: an inline's weak copy is anybody's
    std::set<std::string> undefined; // what its objects take from elsewhere
    std::vector<std::string> listed; // the libraries its row lets it link
};

// Calls a library declares but does not define, which the program answers (the picture calls of
// platform/image_handle.h): a headless program with stand-ins compiled in, whose symbols name the
// calls, and any other program with the libraries the declaring library links behind itself for
// them (`answers`, the media part). A library that lists the declaring library may take them from
// those; the stand-ins are no library's definitions.
struct Calls {
    std::string library;
    std::set<std::string> names;
    std::vector<std::string> answers;
};

// Reads `nm -P` output (POSIX format) into a library's defined and undefined symbols.
void ReadSymbols(const std::string &nmOutput, Library &library);

// One line per symbol a library takes from a library it does not list (and does not define itself
// or take from one it lists), naming both. Two entries of one name are one library.
std::vector<std::string> CheckLinks(const std::vector<Library> &libraries, const std::vector<Calls> &calls = {});

// The symbol as the code names it.
std::string Demangled(const std::string &symbol);

} // namespace link_check
