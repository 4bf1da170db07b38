// korvane_pictures OUT_DIR [set...]: draws picture sets on the X display and writes them as
// PNGs to OUT_DIR/<set>/, for people to look at. Without set names it writes every set.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_sets.h"
#include "platform/graphics.h"

namespace {

void Usage() {
    std::fprintf(stderr, "usage: korvane_pictures OUT_DIR [set...]\nsets:\n");
    for (const pictures::PictureSet &set : pictures::Sets()) {
        std::fprintf(stderr, "  %-10s %s\n", set.name, set.what);
    }
}

// Matches the exact name and returns a pointer into the static table, which the caller does not
// own, or null when there is no such set.
const pictures::PictureSet *FindSet(const std::string &name) {
    for (const pictures::PictureSet &set : pictures::Sets()) {
        if (name == set.name) {
            return &set;
        }
    }
    return nullptr;
}

// Each set runs in its own process: every set starts from the program's first state, and one
// that fails or crashes cannot spoil the next.
bool WriteSet(const pictures::PictureSet &set, const std::filesystem::path &out) {
    std::error_code error;
    // With the error code passed in, a failure is reported rather than thrown; a folder that
    // already exists is no error.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot make %s\n", set.name, out.c_str());
        return false;
    }
    // The child inherits a copy of unwritten stdio buffers, and without this flush the same text
    // could come out twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // These live in the child alone; the parent learns the outcome only from the exit status.
        int written = 0;
        bool saved = true;
        const bool drawn = set.draw([&](const std::string &name, const gfx::Pixmap &picture) {
            const std::string path = (out / (name + ".png")).string();
            if (gfx::SavePixmapPNG(picture, path)) {
                ++written;
            } else {
                std::fprintf(stderr, "%s: cannot write %s\n", set.name, path.c_str());
                // A picture that cannot be saved fails the set but does not stop it, so the rest
                // are still written.
                saved = false;
            }
        });
        gfx::CloseDisplay();
        std::printf("%-10s %3d pictures in %s\n", set.name, written, out.c_str());
        std::fflush(nullptr);
        // Leaves without running the exit handlers and static destructors copied from the parent.
        // It does not flush stdio either, hence the flush above.
        _exit(drawn && saved ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal has not exited normally and counts as failed, like one with a
    // nonzero status.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: not every picture could be drawn\n", set.name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "korvane_pictures draws on an X display: set DISPLAY (tools/pictures.sh does)\n");
        return 2;
    }
    std::vector<const pictures::PictureSet *> chosen;
    // Resolves every name before anything is drawn, so a mistyped one costs no half-finished run.
    // A name given twice is drawn twice.
    for (int i = 2; i < argc; ++i) {
        const pictures::PictureSet *set = FindSet(argv[i]);
        if (!set) {
            std::fprintf(stderr, "no picture set called \"%s\"\n", argv[i]);
            Usage();
            return 2;
        }
        chosen.push_back(set);
    }
    if (chosen.empty()) {
        for (const pictures::PictureSet &set : pictures::Sets()) {
            chosen.push_back(&set);
        }
    }
    bool ok = true;
    for (const pictures::PictureSet *set : chosen) {
        // WriteSet stands left of && so that it still runs after an earlier set has failed.
        ok = WriteSet(*set, std::filesystem::path(argv[1]) / set->name) && ok;
    }
    return ok ? 0 : 1;
}
