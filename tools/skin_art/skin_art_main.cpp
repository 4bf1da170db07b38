// Writes the casino's pictures into the data folder named on the command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "casino_art.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane_skin_art <data folder>\n");
        return 2;
    }
    const std::string data = std::string(argv[1]) + "/";
    for (const char *folder : {"BlackJack", "Roulette", "Slots"}) {
        std::filesystem::create_directories(data + "Media/Casino/" + folder);
    }
    skinart::MakeCards(data);
    skinart::MakeBanners(data);
    skinart::MakeRoulette(data);
    skinart::MakeSlots(data);
    return 0;
}
