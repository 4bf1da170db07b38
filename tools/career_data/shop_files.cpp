// The teams' and the shop's own data, and the shop's two list files.
#include <cstdio>
#include <fstream>

#include "career_data.h"

namespace career_data {

// Keeps the team and shop tables as function-local statics, built on the first call and handed out
// by const reference, so callers share one copy that lasts until the program ends. WriteShopFiles
// walks the shop table in order, turns it into comma-separated lines and passes that text, after a
// fixed currency text, to WriteText. The team table takes no part in those files; the template
// database reads it through Teams().
const std::vector<TeamInfo> &Teams() {
    // Names short enough for the narrowest table column that lists them.
    // Two seats each: teams 1..10 seat drivers 1..20 in pairs, teams 11 and 12 the drivers 22..25.
    static const std::vector<TeamInfo> teams = {
        {1, "Veloran GP", "GBR", "Aldous Brenwick", 1, 2, 5, 5, 5, 0xB82018, 0xF2F2F2},
        {2, "Corvetti Corse", "ITA", "Ottavio Malverde", 3, 4, 5, 4, 5, 0x00A090, 0xF4F0E0},
        {3, "Halvard", "SWE", "Ingmar Tollefsen", 5, 6, 4, 5, 4, 0xE07000, 0x202428},
        {4, "Kestrel GP", "AUS", "Darcy Pellingham", 7, 8, 4, 4, 4, 0x102040, 0xE03030},
        {5, "Auberon Sport", "FRA", "Lucien Marchetaux", 9, 10, 4, 3, 4, 0x005030, 0xE8D8A0},
        {6, "Rheinhart", "DEU", "Konrad Feldmeyer", 11, 12, 3, 4, 3, 0x1848B8, 0xF0F4FF},
        {7, "Hoshikaze", "JPN", "Kenjiro Amabuchi", 13, 14, 3, 3, 3, 0xC0A040, 0x181818},
        {8, "Brightwater", "USA", "Wade Hollister", 15, 16, 3, 3, 2, 0xD8A800, 0x103070},
        {9, "Castellano", "ESP", "Ramiro Ondarreta", 17, 18, 2, 3, 3, 0x4898C8, 0xFFFFFF},
        {10, "Novaterra", "BRA", "Tiago Vasconcelhos", 19, 20, 2, 2, 3, 0x502070, 0xF0C020},
        {11, "Pannonia", "HUN", "Zoltan Berecsky", 22, 23, 2, 2, 2, 0xC01020, 0x208040},
        {12, "Albatross", "NZL", "Fergus McAllow", 24, 25, 1, 2, 1, 0x004850, 0xE0E8E8},
    };
    return teams;
}

// The order here is the order of the lines in ShopItems.ini. Names go into that file unquoted, so
// a comma in one would shift the fields after it.
const std::vector<ShopInfo> &ShopItems() {
    static const std::vector<ShopInfo> items = {
        {"Shop_Hatchback", 1, 16000}, {"Shop_Roadster", 1, 42000},     {"Shop_Saloon", 1, 65000},
        {"Shop_MuscleCar", 1, 78000}, {"Shop_GrandTourer", 1, 125000}, {"Shop_SportsCoupe", 1, 160000},
        {"Shop_Supercar", 1, 340000}, {"Shop_Hypercar", 1, 1250000},   {"Shop_Apartment", 2, 95000},
        {"Shop_Cottage", 2, 185000},  {"Shop_LakeCabin", 2, 240000},   {"Shop_TownHouse", 2, 360000},
        {"Shop_Villa", 2, 920000},    {"Shop_BeachHouse", 2, 1550000}, {"Shop_Penthouse", 2, 2600000},
        {"Shop_Castle", 2, 6200000},
    };
    return items;
}

namespace {

// Replaces the file's old contents. Binary mode keeps each "\r\n" as given, where text mode on
// Windows would add a second "\r". The folder must already exist, since ofstream creates none.
bool WriteText(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state and the insertion then does nothing, so
    // this one test covers both.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

} // namespace

// dataRoot is joined by plain concatenation, so it must be empty or end in a separator.
bool WriteShopFiles(const std::string &dataRoot) {
    // 8-bit text; the euro sign is supplied by the game for the code EUR.
    const std::string currencies = ";Currencies: code,description,units for one euro,symbol\r\n"
                                   "EUR,Euro,1.0,EUR\r\n"
                                   "GBP,Pound sterling,0.85,\xA3\r\n"
                                   "USD,US dollar,1.08,$\r\n"
                                   "JPY,Japanese yen,160.0,\xA5\r\n"
                                   "CHF,Swiss franc,0.95,CHF \r\n"
                                   "SEK,Swedish krona,11.2,kr \r\n"
                                   "PLN,Polish zloty,4.3,zl \r\n";
    std::string shop = ";Shop: name (language key and picture name),type (1 car, 2 property),price in euros\r\n";
    for (const ShopInfo &item : ShopItems()) {
        // The first item becomes "Shop_Hatchback,1,16000\r\n".
        shop +=
            std::string(item.name) + "," + std::to_string(item.itemtype) + "," + std::to_string(item.value) + "\r\n";
    }
    // The && stops at the first failure: without Currencies.ini, ShopItems.ini is not attempted.
    return WriteText(dataRoot + "Media/Spend/Currencies.ini", currencies) &&
           WriteText(dataRoot + "Media/Spend/ShopItems.ini", shop);
}

} // namespace career_data
