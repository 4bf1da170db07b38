/*
 * Keeps the process-wide state the fuzz targets share: target and setup lists, filled by static
 * registration objects, and one scratch folder, made on first use and removed at normal exit.
 * Inputs for readers that need a path are written there, replacing what the same path held. Under
 * libFuzzer, initialisation adds default limits to the arguments, then runs the setups.
 */
#include "fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kvfuzz {

// Built on first call, so registrations in other source files can add to it whatever order their
// static initialisers run in.
std::vector<Target> &Targets() {
    static std::vector<Target> targets;
    return targets;
}

std::vector<Setup> &Setups() {
    static std::vector<Setup> setups;
    return setups;
}

void RunSetups(const char *name) {
    for (Setup &setup : Setups())
        if (setup.run && (!name || std::strcmp(name, setup.name) == 0)) {
            setup.run();
            setup.run = nullptr;
        }
}

const std::string &ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        // Removed at exit so that long runs leave nothing behind.
        static const std::string kept = pattern;
        // Registered after kept is constructed, so the handler runs before kept is destroyed.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(kept, ignored);
        });
        return pattern + "/";
    }();
    return folder;
}

std::string WriteScratch(const std::string &relative, const uint8_t *data, size_t size) {
    const std::filesystem::path path = std::filesystem::path(ScratchFolder()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    return path.string();
}

std::string DataFolder() {
    return std::string(KV_SOURCE_DIR) + "/data/";
}

} // namespace kvfuzz

#ifdef KV_LIBFUZZER
// Run as "fuzz_x file..." a target replays each file once; these defaults make a hang or a
// runaway allocation a failure there too, unless the command line says otherwise.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Static because argv still points into it after this function returns.
    static std::vector<char *> args;
    bool timeout = false, rss = false;
    for (int i = 0; i < *argc; ++i) {
        args.push_back((*argv)[i]);
        timeout = timeout || std::strncmp((*argv)[i], "-timeout=", 9) == 0;
        rss = rss || std::strncmp((*argv)[i], "-rss_limit_mb=", 14) == 0;
    }
    static char timeoutFlag[] = "-timeout=10";
    static char rssFlag[] = "-rss_limit_mb=2048";
    if (!timeout)
        args.insert(args.begin() + 1, timeoutFlag);
    if (!rss)
        args.insert(args.begin() + 1, rssFlag);
    // The closing null is not counted: a program name and one file with both defaults added make
    // five entries and an argc of 4.
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    kvfuzz::RunSetups(nullptr);
    return 0;
}
#endif
