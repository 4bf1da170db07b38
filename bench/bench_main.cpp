// Runs every registered benchmark: `korvane_bench [--short] [name...]`.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench.h"

namespace bench {

namespace {

struct Entry {
    std::string name;
    Function function;
};

// A function-local static is built on first use, so registrations that run during static
// initialisation in other source files find a live vector whatever order they run in.
std::vector<Entry> &Registry() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

bool Register(const char *name, Function function) {
    Registry().push_back({name, function});
    // The value carries no result; it gives KV_BENCH something to initialise its static bool with,
    // which is what makes the call happen before main.
    return true;
}

} // namespace bench

int main(int argc, char **argv) {
    // Child mode needs exactly these two arguments and returns before any benchmark runs.
    if (argc == 3 && std::string_view(argv[1]) == "--child")
        return bench::RunChild(std::string_view(argv[2]));
    bench::Options options;
    std::vector<std::string_view> only;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--short") {
            options.quick = true;
        } else if (arg.starts_with("--")) {
            std::fprintf(stderr, "usage: korvane_bench [--short] [benchmark name...]\n");
            return 2;
        } else {
            only.push_back(arg);
        }
    }
    auto entries = bench::Registry();
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    int failures = 0;
    for (const auto &entry : entries) {
        // No names means run everything; otherwise a name must match in full.
        if (!only.empty() && std::find(only.begin(), only.end(), entry.name) == only.end())
            continue;
        std::printf("== %s\n", entry.name.c_str());
        // Flushed so the heading is already out if the benchmark ends the process early.
        std::fflush(stdout);
        if (entry.function(options) != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
