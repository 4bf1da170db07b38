#include "include_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace include_check {
namespace {

std::string Trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The backticked names of one table cell, in order.
std::vector<std::string> Ticked(const std::string &cell) {
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = cell.find('`', at)) != std::string::npos) {
        size_t end = cell.find('`', at + 1);
        if (end == std::string::npos)
            break;
        names.push_back(cell.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return names;
}

std::vector<std::string> Cells(const std::string &line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '|'))
        cells.push_back(Trim(cell));
    return cells;
}

bool UnderFolder(const std::string &path, const std::string &folder) {
    if (path == folder)
        return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

} // namespace

FolderMap ReadFolderMap(const std::string &markdown) {
    FolderMap map;
    std::stringstream in(markdown);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.rfind("| `", 0) != 0)
            continue;
        std::vector<std::string> cells = Cells(line);
        // "" | folder | subsystem | includes | ...
        if (cells.size() < 4)
            continue;
        std::vector<std::string> folder = Ticked(cells[1]);
        if (folder.size() != 1)
            continue;
        map.mayUse[folder[0]] = Ticked(cells[3]);
    }
    for (const auto &[folder, uses] : map.mayUse)
        for (const std::string &used : uses)
            if (!map.mayUse.count(used))
                map.errors.push_back("folder map: `" + folder + "` lists `" + used + "`, which has no row");
    // A folder that reaches itself is no layer: the calls back must go through hooks.
    for (const auto &[folder, uses] : map.mayUse)
        for (const std::string &used : uses)
            if (used != folder && map.mayUse.count(used) && Reachable(map, used).count(folder)) {
                map.errors.push_back("folder map: `" + folder + "` and `" + used + "` reach each other");
                break;
            }
    return map;
}

std::string OwningFolder(const FolderMap &map, const std::string &path) {
    std::string best;
    for (const auto &entry : map.mayUse)
        if (UnderFolder(path, entry.first) && entry.first.size() > best.size())
            best = entry.first;
    return best;
}

std::set<std::string> Reachable(const FolderMap &map, const std::string &folder) {
    std::set<std::string> seen{folder};
    std::vector<std::string> todo{folder};
    while (!todo.empty()) {
        std::string next = todo.back();
        todo.pop_back();
        auto it = map.mayUse.find(next);
        if (it == map.mayUse.end())
            continue;
        for (const std::string &used : it->second)
            if (seen.insert(used).second)
                todo.push_back(used);
    }
    return seen;
}

std::vector<std::string> CheckTree(const FolderMap &map, const std::string &srcRoot) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file())
            continue;
        std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp")
            files.push_back(fs::relative(entry.path(), srcRoot).generic_string());
    }
    // Sorted, so the report reads the same on every file system.
    std::sort(files.begin(), files.end());

    std::vector<std::string> problems = map.errors;
    // folder -> the folders its files include.
    std::map<std::string, std::set<std::string>> used;
    for (const std::string &file : files) {
        std::string owner = OwningFolder(map, file);
        if (owner.empty()) {
            problems.push_back(file + ": its folder has no row in the folder map");
            continue;
        }
        std::set<std::string> &uses = used[owner];
        const std::vector<std::string> &listed = map.mayUse.at(owner);
        std::set<std::string> allowed(listed.begin(), listed.end());
        allowed.insert(owner);
        std::ifstream in(fs::path(srcRoot) / file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string text = Trim(line);
            if (text.rfind("#include \"", 0) != 0)
                continue;
            size_t end = text.find('"', 10);
            if (end == std::string::npos)
                continue;
            std::string target = text.substr(10, end - 10);
            // A name without a folder is a neighbour in the same folder.
            if (target.find('/') == std::string::npos)
                continue;
            std::string targetOwner = OwningFolder(map, target);
            if (targetOwner.empty())
                continue;
            uses.insert(targetOwner);
            if (allowed.count(targetOwner))
                continue;
            problems.push_back(file + ":" + std::to_string(number) + ": `" + owner + "` may not include \"" + target +
                               "\" (folder `" + targetOwner + "`)");
        }
    }
    // A row names exactly what its folder includes, so the map can be read as the graph it is.
    for (const auto &[folder, listed] : map.mayUse) {
        auto files = used.find(folder);
        if (files == used.end())
            continue; // a folder with no files yet (main.cpp's row in a tree without it)
        for (const std::string &name : listed)
            if (!files->second.count(name))
                problems.push_back("folder map: `" + folder + "` lists `" + name +
                                   "`, which none of its files includes");
    }
    return problems;
}

} // namespace include_check
