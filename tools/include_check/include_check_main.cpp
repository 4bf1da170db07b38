// Refuses an include that crosses into a folder the folder map does not allow, so the layers
// the map describes stay layers as the game grows. With --library it checks one library's files
// as a step of that library's build, and touches the stamp file the build waits on only when
// they pass.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "include_check.h"

namespace {

int Usage() {
    std::cerr << "usage: korvane_include_check ARCHITECTURE.md SRC_FOLDER\n"
                 "       korvane_include_check ARCHITECTURE.md SRC_FOLDER --library NAME [--model] --stamp FILE "
                 "FILE...\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3)
        return Usage();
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
    if (argc == 3) {
        std::vector<std::string> problems = include_check::CheckTree(map, argv[2]);
        for (const std::string &problem : problems)
            std::cout << problem << "\n";
        std::cout << (problems.empty() ? "includes stay inside the folder map\n"
                                       : std::to_string(problems.size()) + " include(s) cross the folder map\n");
        return problems.empty() ? 0 : 1;
    }

    std::string library, stamp;
    bool model = false;
    std::vector<std::string> files;
    for (int i = 3; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--library" && i + 1 < argc)
            library = argv[++i];
        else if (arg == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (arg == "--model")
            model = true;
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            files.emplace_back(arg);
    }
    if (library.empty() || stamp.empty())
        return Usage();
    std::vector<std::string> problems = include_check::CheckLibrary(map, argv[2], files, model);
    if (!problems.empty()) {
        // In the compiler's form, so an editor jumps to the line.
        for (const std::string &problem : problems)
            std::cerr << (problem.rfind("folder map", 0) == 0 ? "" : std::string(argv[2]) + "/") << problem << "\n";
        std::cerr << library << ": " << problems.size() << " include(s) cross the folder map (" << argv[1] << ")\n";
        std::remove(stamp.c_str());
        return 1;
    }
    std::ofstream(stamp) << library << "\n";
    return 0;
}
