// The shipped typeface and the texts it has to show: one face for every language, with a glyph
// for every letter the language file uses, and every team and driver name of the template
// database inside every table column that lists it.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/font.h"

namespace {

const std::string kDataRoot = std::string(KV_SOURCE_DIR) + "/data/";
// The two files the launcher picks between: the first for English, the second otherwise.
const char *const kGuiFaces[] = {"Inc/ARLRDBD.TTF", "Inc/trebucbd.ttf"};
// The GUI's named fonts and their pixel sizes, as the launcher registers them.
const std::map<std::string, int> kFontSizes = {{"Default", 11}, {"Small", 9}, {"Medium", 16}, {"Large", 24}};

std::vector<unsigned char> ReadBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string &path) {
    const std::vector<unsigned char> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

std::u32string DecodeUtf8(const std::string &s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < s.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TEST(GuiTypeface, EveryLanguageIsDrawnInOneFamilyThatHasAllItsLetters) {
    // Every letter of the texts of the language file, and the whole Polish alphabet besides.
    std::set<char32_t> needed;
    const std::string kxt = ReadText(kDataRoot + "Languages/KRVN.kxt");
    ASSERT_FALSE(kxt.empty());
    const std::regex trans(R"re(<trans lang="(en|pl)">([^<]*)</trans>)re");
    std::set<std::string> languages;
    for (auto it = std::sregex_iterator(kxt.begin(), kxt.end(), trans); it != std::sregex_iterator(); ++it) {
        languages.insert((*it)[1]);
        for (char32_t c : DecodeUtf8((*it)[2]))
            needed.insert(c);
    }
    EXPECT_EQ(languages, (std::set<std::string>{"en", "pl"}));
    for (char32_t c : DecodeUtf8("AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻaąbcćdeęfghijklłmnńoóprsśtuwyzźż0123456789"))
        needed.insert(c);

    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    std::set<std::string> families;
    for (const char *file : kGuiFaces) {
        SCOPED_TRACE(file);
        const std::vector<unsigned char> bytes = ReadBytes(kDataRoot + file);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
        families.insert(face->family_name);
        std::string missing;
        for (char32_t c : needed)
            if (c > 0x20 && FT_Get_Char_Index(face, c) == 0)
                missing += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
        EXPECT_EQ(missing, "");
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    EXPECT_EQ(families.size(), 1u) << "one typeface for all languages";
}

std::vector<std::string> NamesIn(const std::string &table) {
    std::vector<std::string> names;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2((kDataRoot + "Inc/KRVN.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT name FROM " + table + " ORDER BY id").c_str(), -1, &query, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW)
                names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(query, 0)));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return names;
}

struct Column {
    std::string where; // panel file and table
    std::string heading;
    int width = 0;
    int fontSize = 11;
};

std::string Attribute(const std::string &element, const std::string &name) {
    const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(element, m, pattern) ? m[1].str() : std::string();
}

// Every column of every table of the skin's panels; a table's own heading and width make its
// first column.
std::vector<Column> SkinColumns() {
    std::vector<Column> columns;
    const std::regex table(R"(<table\s[^>]*?(/>|>[\s\S]*?</table>))");
    const std::regex column(R"(<tablecolumn\s[^>]*>)");
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(kDataRoot + "Skin/Panels"))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto &file : files) {
        const std::string xml = ReadText(file.string());
        for (auto t = std::sregex_iterator(xml.begin(), xml.end(), table); t != std::sregex_iterator(); ++t) {
            const std::string block = (*t)[0];
            const std::string head = block.substr(0, block.find('>') + 1);
            const std::string font = Attribute(head, "font");
            const int size = kFontSizes.count(font) ? kFontSizes.at(font) : 11;
            const std::string where = file.filename().string() + " " + Attribute(head, "name");
            columns.push_back({where, Attribute(head, "heading"), std::atoi(Attribute(head, "w").c_str()), size});
            for (auto c = std::sregex_iterator(block.begin(), block.end(), column); c != std::sregex_iterator(); ++c)
                columns.push_back(
                    {where, Attribute((*c)[0], "heading"), std::atoi(Attribute((*c)[0], "w").c_str()), size});
        }
    }
    return columns;
}

TEST(GuiTypeface, EveryTeamAndDriverNameFitsEveryColumnThatListsIt) {
    const std::map<std::string, std::vector<std::string>> namesByHeading = {{"Skin_Team", NamesIn("team")},
                                                                            {"Skin_Driver", NamesIn("driver")}};
    ASSERT_EQ(namesByHeading.at("Skin_Team").size(), 12u);
    ASSERT_EQ(namesByHeading.at("Skin_Driver").size(), 24u);
    const std::vector<Column> columns = SkinColumns();
    int checked = 0;
    for (const char *file : kGuiFaces) {
        std::map<int, gfx::FontRef> fonts;
        for (const Column &column : columns) {
            auto names = namesByHeading.find(column.heading);
            if (names == namesByHeading.end())
                continue;
            gfx::FontRef &font = fonts[column.fontSize];
            if (!font)
                font = gfx::Font::FromBytes(ReadBytes(kDataRoot + file), column.fontSize);
            ASSERT_TRUE(font) << file;
            ++checked;
            // A cell's text starts one pixel in and is clipped at the column's edge; keep a
            // little air on the right so a name never touches the next column.
            for (const std::string &name : names->second)
                EXPECT_LE(font->Width(name) + 4.0f, static_cast<float>(column.width))
                    << "\"" << name << "\" in " << column.where << " " << column.heading << " (" << column.width
                    << " px) with " << file;
        }
    }
    EXPECT_GE(checked, 2 * 12) << "the championship, results, race and history tables at least";
}

} // namespace
