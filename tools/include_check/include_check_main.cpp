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
#include <sys/wait.h>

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

// What the command prints, and its exit status (-1 when it cannot be started).
std::string Output(const std::string &command, int &status) {
    std::string text;
    status = -1;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    const int ended = pclose(pipe);
    status = ended != -1 && WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
    return text;
}

// The manifest has a line "name|archive|listed,listed,..." per library of the game, and a line
// "calls:name|objects|answer,answer,..." per library whose calls the program answers: the objects
// are the headless programs' stand-ins, whose symbols name the calls.
int CheckLinks(const std::string &manifest, const std::string &nm, const std::string &stamp) {
    std::ifstream in(manifest);
    if (!in) {
        std::cerr << "cannot read " << manifest << "\n";
        return 2;
    }
    std::vector<link_check::Library> libraries;
    std::vector<link_check::Calls> calls;
    // One per library, then one per set of calls, in the manifest's order.
    std::vector<std::string> files, callFiles;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string name, file, listed;
        if (!std::getline(fields, name, '|') || !std::getline(fields, file, '|'))
            continue;
        std::getline(fields, listed);
        std::stringstream names(listed);
        std::vector<std::string> named;
        while (std::getline(names, listed, ','))
            if (!listed.empty())
                named.push_back(listed);
        if (!std::filesystem::is_regular_file(file)) {
            std::cerr << "no library " << file << "\n";
            return 2;
        }
        if (name.rfind("calls:", 0) == 0) {
            calls.push_back({name.substr(6), {}, std::move(named)});
            callFiles.push_back(file);
        } else {
            libraries.push_back({name, {}, {}, std::move(named)});
            files.push_back(file);
        }
    }
    // One nm for every library: starting it costs more than reading a library. Each line starts
    // with its file's name ("lib.a[member.o]: " or "object.o: ").
    std::vector<std::string> all = files;
    all.insert(all.end(), callFiles.begin(), callFiles.end());
    std::string command = "'" + nm + "' -A -P -g";
    for (const std::string &file : all)
        command += " '" + file + "'";
    int status = 0;
    std::stringstream output(Output(command + " 2>/dev/null", status));
    // A check that read no symbols passes whatever the libraries take: nm must have run and
    // listed something of every file.
    if (status != 0) {
        std::cerr << "the symbol tables cannot be read: " << command << " ended with status " << status << "\n";
        std::remove(stamp.c_str());
        return 2;
    }
    std::vector<std::string> tables(all.size());
    while (std::getline(output, line)) {
        for (size_t i = 0; i < all.size(); ++i) {
            const std::string &file = all[i];
            if (line.compare(0, file.size(), file) != 0 || line.size() <= file.size() ||
                (line[file.size()] != '[' && line[file.size()] != ':'))
                continue;
            size_t rest = line.find(": ", file.size());
            if (rest != std::string::npos)
                tables[i] += line.substr(rest + 2) + "\n";
            break;
        }
    }
    for (size_t i = 0; i < all.size(); ++i)
        if (tables[i].empty()) {
            std::cerr << "'" << nm << "' listed no symbols of " << all[i] << "\n";
            std::remove(stamp.c_str());
            return 2;
        }
    for (size_t i = 0; i < files.size(); ++i)
        link_check::ReadSymbols(tables[i], libraries[i]);
    for (size_t i = 0; i < calls.size(); ++i) {
        link_check::Library standIns;
        link_check::ReadSymbols(tables[files.size() + i], standIns);
        calls[i].names = standIns.defined;
    }
    std::vector<std::string> problems = link_check::CheckLinks(libraries, calls);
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
