// Every fuzz target fed its regression inputs (faults found and mended) and its shipped seeds,
// in the ordinary sanitizer build: a fault that comes back fails here even where clang's
// fuzzer is not installed.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Read(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seeds the list names for one target, matched against the files of their folders.
std::vector<fs::path> Seeds(const std::string &target) {
    const fs::path root = KV_SOURCE_DIR;
    std::ifstream list(root / "tests/fuzz/seeds.txt");
    std::vector<fs::path> files;
    // Each line of the list is a target's name followed by patterns relative to the source root.
    // Blank lines and other targets' lines are passed over, and a target may have several lines.
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name != target)
            continue;
        for (std::string pattern; words >> pattern;) {
            const fs::path folder = (root / pattern).parent_path();
            const std::string full = (root / pattern).string();
            size_t matched = 0;
            // Only the folder itself is listed, not its subfolders, so wildcards belong in the
            // last part of a pattern. Both paths start with the same folder text, which lets
            // fnmatch compare them whole.
            for (const auto &entry : fs::directory_iterator(folder))
                if (fnmatch(full.c_str(), entry.path().c_str(), 0) == 0) {
                    files.push_back(entry.path());
                    ++matched;
                }
            // A renamed or moved seed fails here instead of quietly shrinking the replay; the
            // remaining patterns are still tried.
            EXPECT_GT(matched, 0u) << "no shipped file matches " << pattern;
        }
    }
    const fs::path regressions = root / "tests/fuzz/regressions" / target;
    if (fs::exists(regressions))
        for (const auto &entry : fs::directory_iterator(regressions))
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes each run feed the files in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<const char *> {};

// The set-ups must run before the first call of the entry: fuzz_trackrules, for one, dereferences
// a track that only its set-up creates. The lookup is asserted first because target is
// dereferenced further down, and an empty file list fails so that a target cannot pass without
// inputs of its own.
TEST_P(FuzzReplay, EveryKeptInputRunsCleanly) {
    const std::string name = GetParam();
    const auto &targets = kvfuzz::Targets();
    const auto target =
        std::find_if(targets.begin(), targets.end(), [&](const kvfuzz::Target &t) { return name == t.name; });
    ASSERT_NE(target, targets.end()) << name << " is not linked into the replay";
    kvfuzz::RunSetups(name.c_str());
    const std::vector<fs::path> files = Seeds(name);
    ASSERT_FALSE(files.empty());
    for (const fs::path &file : files) {
        SCOPED_TRACE(file.string());
        const std::vector<unsigned char> bytes = Read(file);
        EXPECT_EQ(target->entry(bytes.data(), bytes.size()), 0);
    }
    // The empty input reaches every reader's shortest path.
    EXPECT_EQ(target->entry(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay,
                         ::testing::Values("fuzz_trk", "fuzz_trackrules", "fuzz_vqx", "fuzz_language", "fuzz_skin",
                                           "fuzz_keyvalue", "fuzz_lists", "fuzz_image", "fuzz_sound", "fuzz_savedb",
                                           "fuzz_replay", "fuzz_online_messages", "fuzz_online_handlers",
                                           "fuzz_master_listing", "fuzz_leaderboard_reply"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
