#include "link_check.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <sstream>

namespace link_check {

void ReadSymbols(const std::string &nmOutput, Library &library) {
    std::stringstream in(nmOutput);
    std::string line;
    while (std::getline(in, line)) {
        // "name type [value size]"; an archive member's header ends with ':' and has no type.
        std::stringstream fields(line);
        std::string name, type;
        if (!(fields >> name >> type) || type.size() != 1)
            continue;
        switch (type[0]) {
        case 'U':
            // Clang's UBSan names a class's type information wherever a pointer to the class is
            // used, which says no more than that the file includes its header (the include
            // check's business), not that it calls into the class's library.
            if (name.rfind("_ZTI", 0) != 0 && name.rfind("_ZTS", 0) != 0)
                library.undefined.insert(name);
            break;
        case 'T':
        case 'D':
        case 'B':
        case 'R':
        case 'G':
        case 'S':
            library.defined.insert(name);
            break;
        default: // weak, common and local symbols: nobody's alone
            break;
        }
    }
    // A symbol one object of the library defines and another takes is the library's own.
    for (const std::string &name : library.defined)
        library.undefined.erase(name);
}

std::string Demangled(const std::string &symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : symbol;
}

std::vector<std::string> CheckLinks(const std::vector<Library> &libraries, const std::vector<Calls> &calls) {
    // symbol -> the libraries that define it
    std::map<std::string, std::vector<const Library *>> definers;
    for (const Library &library : libraries)
        for (const std::string &name : library.defined)
            definers[name].push_back(&library);

    std::vector<std::string> problems;
    for (const Library &library : libraries) {
        std::set<std::string> allowed(library.listed.begin(), library.listed.end());
        allowed.insert(library.name);
        for (const std::string &name : library.undefined) {
            auto found = definers.find(name);
            if (found == definers.end())
                continue; // the system's or the standard library's
            bool listed = false;
            for (const Library *definer : found->second)
                listed = listed || allowed.count(definer->name);
            // A call a listed library declares comes from what that library links behind itself:
            // a static link takes a symbol only from a library after the one that asks for it.
            std::string declarer;
            for (const Calls &declared : calls) {
                if (listed || !allowed.count(declared.library) || !declared.names.count(name))
                    continue;
                declarer = declared.library;
                for (const Library *definer : found->second)
                    for (const std::string &answer : declared.answers)
                        listed = listed || definer->name == answer;
            }
            if (listed)
                continue;
            std::string problem = library.name + " takes " + Demangled(name) + " from " + found->second.front()->name +
                                  ", which its row of the folder map does not list";
            if (!declarer.empty())
                problem += " (" + declarer + " declares it but does not link " + found->second.front()->name +
                           " behind itself)";
            problems.push_back(problem);
        }
    }
    return problems;
}

} // namespace link_check
