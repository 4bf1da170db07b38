// Refuses an include that crosses into a folder the folder map does not allow, so the layers
// the map describes stay layers as the game grows.
#include <fstream>
#include <iostream>
#include <sstream>

#include "include_check.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: korvane_include_check ARCHITECTURE.md SRC_FOLDER\n";
        return 2;
    }
    std::ifstream doc(argv[1]);
    if (!doc) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    std::stringstream text;
    text << doc.rdbuf();
    include_check::FolderMap map = include_check::ReadFolderMap(text.str());
    if (map.mayUse.empty()) {
        std::cerr << argv[1] << " has no folder map\n";
        return 2;
    }
    std::vector<std::string> problems = include_check::CheckTree(map, argv[2]);
    for (const std::string &problem : problems)
        std::cout << problem << "\n";
    std::cout << (problems.empty() ? "includes stay inside the folder map\n"
                                   : std::to_string(problems.size()) + " include(s) cross the folder map\n");
    return problems.empty() ? 0 : 1;
}
