// Draws every picture of the game into the data tree given as the only argument
// (normally the repository's data/ folder). Run through tools/make_assets.sh.
#include <cstdio>
#include <string>

#include "art_sets.h"
#include "image_io.h"

namespace art {

void Out::Png(const Canvas &c, const std::string &rel, bool opaque) const {
    WritePng(c, root + rel, opaque);
    std::printf("  %s (%dx%d)\n", rel.c_str(), c.W(), c.H());
}

void Out::Jpeg(const Canvas &c, const std::string &rel) const {
    WriteJpeg(c, root + rel);
    std::printf("  %s (%dx%d)\n", rel.c_str(), c.W(), c.H());
}

} // namespace art

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: korvane_art <data folder> [sets, e.g. interface,cars]\n");
        return 2;
    }
    art::Out out{argv[1]};
    if (out.root.back() != '/')
        out.root += '/';
    // Without a list every set is drawn; the quick sets alone serve the test that compares them.
    std::string only = argc == 3 ? std::string(",") + argv[2] + "," : "";
    auto wanted = [&](const char *set) {
        return only.empty() || only.find(std::string(",") + set + ",") != std::string::npos;
    };
    if (wanted("interface"))
        art::MakeInterface(out);
    if (wanted("cars"))
        art::MakeCars(out);
    if (wanted("people"))
        art::MakePeople(out);
    if (wanted("skin"))
        art::MakeSkin(out);
    if (wanted("scenes"))
        art::MakeScenes(out);
    return 0;
}
