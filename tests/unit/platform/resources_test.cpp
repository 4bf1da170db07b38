/*
 * Checks the files built into the program, both through the "incbin::" stream names and through
 * direct lookup in a resource table. The first tests use whatever the build holds and compare it
 * with the source tree. The later ones use a small table defined here, so their results don't
 * depend on that content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/resources.h"
#include "platform/stream.h"

namespace {

// A file that can't be opened gives an empty vector, which then shows up as a mismatch with any
// resource that has content.
std::vector<unsigned char> FileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Resources, EveryBuiltInResourceMatchesItsSourceFile) {
    for (const std::string &name : io::ResourceNames()) {
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        ASSERT_EQ(name.rfind("Inc/", 0), 0u);
        const std::vector<unsigned char> expected = FileBytes(KV_SOURCE_DIR "/data/" + name);
        EXPECT_TRUE(io::ResourceExists(name));
        std::vector<unsigned char> viaStream;
        ASSERT_TRUE(io::LoadBytes("incbin::" + name, viaStream));
        EXPECT_EQ(viaStream, expected);
    }
}

TEST(Resources, NamesAreExactAndReadOnly) {
    const std::vector<std::string> names = io::ResourceNames();
    // front() below needs at least one name.
    if (names.empty()) {
        GTEST_SKIP() << "no built-in resources in this build";
    }
    const std::string &name = names.front();
    std::string lower = name;
    for (char &c : lower) {
        // tolower is undefined for negative values, hence the cast to unsigned char first. The
        // "Inc/" prefix guarantees that the lowered name differs.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_NE(io::ReadStream("incbin::" + name), nullptr);
    EXPECT_EQ(io::ReadStream("incbin::" + lower), nullptr);
    EXPECT_EQ(io::OpenStream("incbin::" + name, io::OpenMode::Write), nullptr);
    EXPECT_EQ(io::OpenStream("incbin::" + name, io::OpenMode::ReadWrite), nullptr);
}

// A table of our own shows the lookup rules whatever data/Inc holds.
const unsigned char kCredits[] = {'h', 'i', '\r', '\n'};
const unsigned char kFirst[] = {1};
const unsigned char kSecond[] = {2, 2};
// Each entry holds a name and the begin and end of its bytes, so equal pointers mean an empty
// resource that still exists. The null name ends the table.
const io::EmbeddedResource kTable[] = {
    {"Inc/Credits.txt", kCredits, kCredits + sizeof kCredits},
    {"Inc/Settings/Engine.ini", kFirst, kFirst + sizeof kFirst},
    {"Inc/Settings/Engine.ini", kSecond, kSecond + sizeof kSecond},
    {"Inc/Empty.bin", kFirst, kFirst},
    {nullptr, nullptr, nullptr},
};

TEST(Resources, LookupInATable) {
    struct Case {
        const char *name;
        bool found;
        size_t size;
    };
    const Case cases[] = {
        {"Inc/Credits.txt", true, 4},
        {"Inc/Settings/Engine.ini", true, 1}, // the first registration of a name wins
        {"Inc/Empty.bin", true, 0},
        {"Inc/credits.txt", false, 0},
        {"Inc/Credits.txt ", false, 0},
        {"Credits.txt", false, 0},
        {"", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const io::ResourceBytes r = io::FindResourceIn(kTable, c.name);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.bytes.size(), c.size);
    }
    // Names keep the table's order, and the repeated Engine.ini is listed once.
    EXPECT_EQ(io::ResourceNamesIn(kTable),
              (std::vector<std::string>{"Inc/Credits.txt", "Inc/Settings/Engine.ini", "Inc/Empty.bin"}));
    EXPECT_FALSE(io::FindResourceIn(nullptr, "Inc/Credits.txt").found);
}

TEST(Resources, IncbinName) {
    // The prefix is matched with its exact case, and a name without it yields an empty string.
    EXPECT_EQ(io::IncbinName("incbin::Inc/KRVN.db"), "Inc/KRVN.db");
    EXPECT_EQ(io::IncbinName("Inc/KRVN.db"), "");
    EXPECT_EQ(io::IncbinName("INCBIN::Inc/KRVN.db"), "");
    EXPECT_EQ(io::ReadStream("incbin::Inc/no such resource"), nullptr);
}

} // namespace
