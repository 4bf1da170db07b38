#pragma once
// One reader's fuzz entry. Built with clang's libFuzzer it is that target's
// LLVMFuzzerTestOneInput; in the ordinary sanitizer build it is one case of the regression
// replay, which feeds it every file kept under regressions/ and the shipped seeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvfuzz {

using Entry = int (*)(const uint8_t *data, size_t size);

struct Target {
    const char *name;
    Entry entry;
};

// Every target linked into this executable, in link order.
std::vector<Target> &Targets();

struct Registration {
    Registration(const char *name, Entry entry) { Targets().push_back({name, entry}); }
};

// Work done once before a target's first input (loading shipped pictures, say), outside any
// input's time limit: run by libFuzzer's initialisation, or by the replay before that target.
struct Setup {
    const char *name;
    void (*run)();
};
std::vector<Setup> &Setups();
// Runs the setups of the named target (every setup when name is null), each at most once.
void RunSetups(const char *name);
struct SetupRegistration {
    SetupRegistration(const char *name, void (*run)()) { Setups().push_back({name, run}); }
};

// A private folder for readers that only take paths; made once per process.
const std::string &ScratchFolder();
// Writes the input to a file under the scratch folder (folders made as needed) and gives its path.
std::string WriteScratch(const std::string &relative, const uint8_t *data, size_t size);

// The game's data folder ("<source>/data/"), where shipped seeds and tile pictures live.
std::string DataFolder();

} // namespace kvfuzz

#define KV_FUZZ_SETUP(name)                                                                                            \
    static void name##_setup();                                                                                        \
    static const kvfuzz::SetupRegistration name##_setup_registration(#name, &name##_setup);                            \
    static void name##_setup()

#ifdef KV_LIBFUZZER
#define KV_FUZZ_TARGET(name)                                                                                           \
    static int name##_one(const uint8_t *, size_t);                                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {                                          \
        return name##_one(data, size);                                                                                 \
    }                                                                                                                  \
    static int name##_one(const uint8_t *data, size_t size)
#else
#define KV_FUZZ_TARGET(name)                                                                                           \
    static int name##_one(const uint8_t *, size_t);                                                                    \
    static const kvfuzz::Registration name##_registration(#name, &name##_one);                                         \
    static int name##_one(const uint8_t *data, size_t size)
#endif
