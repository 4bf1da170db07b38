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
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane_art <data folder>\n");
        return 2;
    }
    art::Out out{argv[1]};
    if (out.root.back() != '/')
        out.root += '/';
    art::MakeInterface(out);
    art::MakeCars(out);
    art::MakePeople(out);
    art::MakeSkin(out);
    art::MakeScenes(out);
    return 0;
}
