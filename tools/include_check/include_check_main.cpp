// Refuses an include that crosses into a folder the folder map does not allow, so the layers
// the map describes stay layers as the game grows. With --library it checks one library's files
// as a step of that library's build, and touches the stamp file the build waits on only when
// they pass.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "include_check.h"
#include "link_check.h"

namespace {

int Usage() {
    std::cerr << "usage: korvane_include_check ARCHITECTURE.md SRC_FOLDER\n"
                 "       korvane_include_check ARCHITECTURE.md SRC_FOLDER --library NAME [--model] --stamp FILE "
                 "FILE...\n"
                 "       korvane_include_check --links MANIFEST --nm NM --stamp FILE\n";
    return 2;
}

std::string Output(const std::string &command) {
    std::string text;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    pclose(pipe);
    return text;
}

// The manifest has a line "name|archive|listed,listed,..." per library of the game.
int CheckLinks(const std::string &manifest, const std::string &nm, const std::string &stamp) {
    std::ifstream in(manifest);
    if (!in) {
        std::cerr << "cannot read " << manifest << "\n";
        return 2;
    }
    std::vector<link_check::Library> libraries;
    std::vector<std::string> files;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        link_check::Library library;
        std::string file, listed;
        if (!std::getline(fields, library.name, '|') || !std::getline(fields, file, '|'))
            continue;
        std::getline(fields, listed);
        std::stringstream names(listed);
        std::string name;
        while (std::getline(names, name, ','))
            if (!name.empty())
                library.listed.push_back(name);
        if (!std::filesystem::is_regular_file(file)) {
            std::cerr << "no library " << file << "\n";
            return 2;
        }
        libraries.push_back(std::move(library));
        files.push_back(file);
    }
    // One nm for every library: starting it costs more than reading a library. Each line starts
    // with its file's name ("lib.a[member.o]: " or "object.o: ").
    std::string command = "'" + nm + "' -A -P -g";
    for (const std::string &file : files)
        command += " '" + file + "'";
    std::vector<std::string> tables(files.size());
    std::stringstream all(Output(command + " 2>/dev/null"));
    while (std::getline(all, line)) {
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string &file = files[i];
            if (line.compare(0, file.size(), file) != 0 || line.size() <= file.size() ||
                (line[file.size()] != '[' && line[file.size()] != ':'))
                continue;
            size_t rest = line.find(": ", file.size());
            if (rest != std::string::npos)
                tables[i] += line.substr(rest + 2) + "\n";
            break;
        }
    }
    for (size_t i = 0; i < files.size(); ++i)
        link_check::ReadSymbols(tables[i], libraries[i]);
    std::vector<std::string> problems = link_check::CheckLinks(libraries);
    if (!problems.empty()) {
        for (const std::string &problem : problems)
            std::cerr << problem << "\n";
        std::cerr << problems.size() << " symbol(s) cross the folder map\n";
        std::remove(stamp.c_str());
        return 1;
    }
    std::ofstream(stamp) << libraries.size() << " libraries\n";
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 7 && std::string_view(argv[1]) == "--links" && std::string_view(argv[3]) == "--nm" &&
        std::string_view(argv[5]) == "--stamp")
        return CheckLinks(argv[2], argv[4], argv[6]);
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
