// korvane_career_data <data folder> <folder of nations.tsv>
#include <cstdio>
#include <string>

#include "career_data.h"

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <data folder> <tool folder>\n", argv[0]);
        return 2;
    }
    std::string data = argv[1];
    // The writers join file names straight onto this folder, so it must end in a slash.
    if (data.back() != '/') {
        data += '/';
    }
    std::string tool = argv[2];
    if (tool.back() != '/') {
        tool += '/';
    }
    using namespace career_data;
    // Steps run in this order and the first failure skips the rest; that exits with 1, missing
    // arguments with 2.
    const bool ok = WriteTemplateDatabase(data, tool) && WriteShopFiles(data) && DrawTeamPictures(data) &&
                    DrawShopCars(data) && DrawShopProperty(data);
    return ok ? 0 : 1;
}
