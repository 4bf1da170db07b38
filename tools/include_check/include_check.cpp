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
    bool parts = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.rfind("| part |", 0) == 0 || line.rfind("| folder |", 0) == 0) {
            parts = line.rfind("| part |", 0) == 0;
            continue;
        }
        if (line.rfind("| `", 0) != 0)
            continue;
        std::vector<std::string> cells = Cells(line);
        // "" | folder | subsystem | includes | ...   or   "" | part | files | system headers
        if (cells.size() < 4)
            continue;
        std::vector<std::string> folder = Ticked(cells[1]);
        if (folder.size() != 1)
            continue;
        if (parts) {
            std::vector<std::string> files = Ticked(cells[2]);
            map.partFiles[folder[0]].insert(files.begin(), files.end());
            map.partSystemHeaders[folder[0]] = Ticked(cells[3]);
            continue;
        }
        map.mayUse[folder[0]] = Ticked(cells[3]);
    }
    for (const auto &[folder, uses] : map.mayUse)
        for (const std::string &used : uses)
            if (!map.mayUse.count(used))
                map.errors.push_back("folder map: `" + folder + "` lists `" + used + "`, which has no row");
    for (const auto &entry : map.partFiles)
        if (!map.mayUse.count(entry.first))
            map.errors.push_back("folder map: the part `" + entry.first + "` has no row");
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
    size_t dot = path.rfind('.');
    std::string stem =
        dot == std::string::npos || path.find('/', dot) != std::string::npos ? path : path.substr(0, dot);
    for (const auto &[part, files] : map.partFiles)
        if (files.count(path) || files.count(stem))
            return part;
    std::string best;
    for (const auto &entry : map.mayUse)
        if (!map.partFiles.count(entry.first) && UnderFolder(path, entry.first) && entry.first.size() > best.size())
            best = entry.first;
    return best;
}

std::string SystemHeaderOwner(const FolderMap &map, const std::string &name) {
    for (const auto &[part, headers] : map.partSystemHeaders)
        for (const std::string &start : headers)
            if (name.compare(0, start.size(), start) == 0)
                return part;
    return "";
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

namespace {

// One include of a file: its line, the name as written, the file it names (relative to src/, ""
// for a system header or a file outside src/) and the folder (or part) it reaches, "" for a
// system header no part claims; `quoted` for "..." includes.
struct Include {
    int line;
    std::string target;
    std::string path;
    std::string owner;
    bool quoted;
};

// The file a quoted include of `file` (both relative to srcRoot) names, as the compiler finds it:
// beside the including file first, then on the include path, src/. A name that starts with "./"
// or "../" is only ever the including folder's. The file is what is judged, not the name: a name
// that leaves src/ and comes back ("../../src/online/host.h") names a file of src/ like any
// other, and only a file outside src/ is nobody's (""). The system resolves each ".." after the
// folder before it, as the compiler's open does, so a folder that does not exist stops a name.
std::string IncludedPath(const std::string &srcRoot, const std::string &file, const std::string &target) {
    namespace fs = std::filesystem;
    std::error_code error, missing;
    const fs::path root = fs::weakly_canonical(fs::absolute(srcRoot), error);
    fs::path named = root / fs::path(file).parent_path() / target;
    if (target.rfind("./", 0) != 0 && target.rfind("../", 0) != 0 && !fs::is_regular_file(named, missing))
        named = root / target;
    const fs::path real = error ? fs::path() : fs::weakly_canonical(named, error);
    const fs::path relative = real.lexically_relative(root);
    if (error || relative.empty() || *relative.begin() == "..")
        return "";
    return relative.generic_string();
}

std::vector<Include> ReadIncludes(const FolderMap &map, const std::string &srcRoot, const std::string &file) {
    std::vector<Include> includes;
    std::ifstream in(std::filesystem::path(srcRoot) / file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string text = Trim(line);
        if (text.rfind("#include", 0) != 0)
            continue;
        size_t open = text.find_first_of("\"<", 8);
        if (open == std::string::npos || Trim(text.substr(8, open - 8)) != "")
            continue;
        bool quoted = text[open] == '"';
        size_t end = text.find(quoted ? '"' : '>', open + 1);
        if (end == std::string::npos)
            continue;
        std::string target = text.substr(open + 1, end - open - 1);
        std::string path, owner;
        if (!quoted) {
            owner = SystemHeaderOwner(map, target);
        } else {
            path = IncludedPath(srcRoot, file, target);
            // A name without a folder that is no neighbour's is the compiler's to find, not ours.
            if (!path.empty() && path.find('/') != std::string::npos)
                owner = OwningFolder(map, path);
        }
        includes.push_back({number, target, path, owner, quoted});
    }
    return includes;
}

std::string Refusal(const std::string &file, const Include &inc, const std::string &owner) {
    std::string written = inc.quoted ? "\"" + inc.target + "\"" : "<" + inc.target + ">";
    return file + ":" + std::to_string(inc.line) + ": `" + owner + "` may not include " + written + " (" +
           (inc.quoted ? "folder" : "part") + " `" + inc.owner + "`)";
}

// Checks one file against its own row; the folders it reaches go to `uses`.
void CheckFile(const FolderMap &map, const std::string &srcRoot, const std::string &file, const std::string &owner,
               std::set<std::string> &uses, std::vector<std::string> &problems) {
    const std::vector<std::string> &listed = map.mayUse.at(owner);
    std::set<std::string> allowed(listed.begin(), listed.end());
    allowed.insert(owner);
    for (const Include &inc : ReadIncludes(map, srcRoot, file)) {
        if (inc.owner.empty())
            continue;
        uses.insert(inc.owner);
        if (!allowed.count(inc.owner))
            problems.push_back(Refusal(file, inc, owner));
    }
}

} // namespace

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
        CheckFile(map, srcRoot, file, owner, used[owner], problems);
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

std::vector<std::string> CheckLibrary(const FolderMap &map, const std::string &srcRoot,
                                      const std::vector<std::string> &files, bool model, const std::string &mediaPart) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems = map.errors;
    for (const std::string &file : files) {
        std::string owner = OwningFolder(map, file);
        if (owner.empty()) {
            problems.push_back(file + ": its folder has no row in the folder map");
            continue;
        }
        std::set<std::string> uses;
        CheckFile(map, srcRoot, file, owner, uses, problems);
        // A header of the folder belongs to whichever library includes it: the model's sources
        // answer for the headers they reach.
        bool source = file.size() > 4 && file.compare(file.size() - 4, 4, ".cpp") == 0;
        if (!model || !source)
            continue;
        if (owner == mediaPart) {
            problems.push_back(file + ": a model library may not hold `" + mediaPart + "`'s files");
            continue;
        }
        // The file and every header of the game it includes, however deep: a model file must not
        // reach the media through a header of a folder whose row may (its own, or `config`'s).
        std::vector<std::string> todo{file};
        std::set<std::string> seen{file};
        while (!todo.empty()) {
            std::string at = todo.back();
            todo.pop_back();
            for (const Include &inc : ReadIncludes(map, srcRoot, at)) {
                if (inc.owner == mediaPart) {
                    std::string via = at == file ? "" : " (through " + at + ")";
                    problems.push_back(file + via + ": a model library may not include " +
                                       (inc.quoted ? "\"" + inc.target + "\"" : "<" + inc.target + ">") + " (part `" +
                                       mediaPart + "`)");
                    continue;
                }
                if (!inc.path.empty() && fs::exists(fs::path(srcRoot) / inc.path) && seen.insert(inc.path).second)
                    todo.push_back(inc.path);
            }
        }
    }
    return problems;
}

} // namespace include_check
