// The career saves of the user folder: which entries of Save/ are listed, which stored version
// labels load, which typed save names may name a file, and what a deletion removes.
#include <gtest/gtest.h>

#include "career/saves.h"
#include "career_fixture.h"

namespace {

using Saves = careertest::CareerTest;

TEST_F(Saves, OnlyCareerSavesOfTheExactExtensionAreListed) {
    for (const char *entry : {"Alpha.db", "Alpha.bak", "Beta.DB", "QuickRace.db", "QuickRace_Mod1.db",
                              "MyQuickRaceLeague.db", "Notes.txt"}) {
        dir_.Write(std::string("user/Save/") + entry, "x");
    }
    // A folder that merely looks like a save is no save.
    dir_.MakeDir("user/Save/Folder.db");
    EXPECT_EQ(ListSaves(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(SaveNamesAmong({".db", "Gamma.db", "Gamma.db.tmp"}), (std::vector<std::string>{"", "Gamma"}));
}

TEST_F(Saves, AStoredVersionLoadsOnlyWhenItsNumberIsAbove117) {
    struct Case {
        const char *label;
        float number;
        bool loads;
    };
    const Case cases[] = {
        {"v1.17", 1.17f, false}, {"V1.34", 0.0f, false}, {"v1.100", 1.1f, false},
        {"", 0.0f, false},       {"abc", 0.0f, false},   {"v1.18", 1.18f, true},
        {"1.2", 1.2f, true},     {"v1.34", 1.34f, true}, {" v+1.5x", 1.5f, true},
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(SaveVersionNumber(c.label), c.number) << c.label;
        EXPECT_EQ(SaveVersionLoads(SaveVersionNumber(c.label)), c.loads) << c.label;
    }
}

TEST_F(Saves, ASaveNameMustNameAPlainFileOfTheSaveFolder) {
    struct Case {
        std::string name;
        bool allowed;
    };
    const Case cases[] = {
        {"MySave", true},
        {"My Career 2", true},
        {"Ö-Liga, 'Saison'", true},
        {std::string(100, 'a'), true},
        {"", false},
        {"   ", false},
        {"../Database/KRVN", false},
        {"a/b", false},
        {"a\\b", false},
        {"a..b", false},
        {".hidden", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {"QuickRace", false},
        {"quickrace", false},
        // The saves list hides them: made once, never loaded again.
        {"MyQuickRace", false},
        {"QuickRace_Rally", false},
        {"my quickRACE 2", false},
        {"Quick Race", true},
        {std::string(101, 'a'), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SaveNameAllowed(c.name), c.allowed) << '"' << c.name << '"';
    }
}

TEST_F(Saves, DeletingASaveRemovesItsDatabaseJournalAndBackupOnly) {
    for (const char *file : {"Alpha.db", "Alpha.db-journal", "Alpha.bak", "Alpha2.db", "Beta.db"}) {
        dir_.Write(std::string("user/Save/") + file, "x");
    }
    DeleteSaveFiles("Alpha");
    for (const char *gone : {"Alpha.db", "Alpha.db-journal", "Alpha.bak"}) {
        EXPECT_FALSE(dir_.Read(std::string("user/Save/") + gone)) << gone;
    }
    for (const char *kept : {"Alpha2.db", "Beta.db"}) {
        EXPECT_TRUE(dir_.Read(std::string("user/Save/") + kept)) << kept;
    }
    // A save whose files are already gone is passed over.
    DeleteSaveFiles("Alpha");
}

} // namespace
