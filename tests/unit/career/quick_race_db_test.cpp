// The quick-race database: made from the template on first use, rebuilt when another program
// version made it (the player's changed stock tracks kept as ".bak"), moved aside as ".bad" and
// made afresh when it is unusable, one file per mod.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "career/database_values.h"
#include "career/quick_race_db.h"
#include "career_fixture.h"
#include "config/run_values.h"
#include "platform/resources.h"

namespace {

class QuickRaceDb : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        dir_.MakeDir("user/Database");
        dir_.MakeDir("user/Tracks");
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", dir_.Path("user/Database/KRVN.db"));
        GetCareerHooks().doMessage = [this](std::string_view key, int, std::string_view item, std::string_view,
                                            std::string_view, std::string_view, int) {
            messages_.push_back(std::string(key) + ":" + std::string(item));
            return 1;
        };
    }
    void TearDown() override {
        chmod(dir_.Path("user/Save/QuickRace.db").c_str(), 0644);
        careertest::CareerTest::TearDown();
    }
    std::string File(const std::string &relative) const { return dir_.Read(relative).value_or("<none>"); }
    static std::string StoredVersion() { return GetDatabaseString("version", "options", 1); }

    std::vector<std::string> messages_;
};

TEST_F(QuickRaceDb, FirstUseMakesItFromTheTemplateWithTheRunningVersion) {
    ASSERT_TRUE(RefreshQuickRaceDb());
    EXPECT_EQ(db.Path(), dir_.Path("user/Save/QuickRace.db"));
    EXPECT_EQ(StoredVersion(), gVersion);
    EXPECT_EQ(Column("SELECT count(*) FROM driver"), std::vector<std::string>{"24"});
    EXPECT_EQ(TakeLog().find("version doesn't match"), std::string::npos) << "a new file is not rebuilt";
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(dir_.Read("user/Save/QuickRace.db.tmp")) << "nothing is left of the build";
}

TEST_F(QuickRaceDb, AnotherVersionsFileIsRebuiltAndChangedStockTracksAreKept) {
    ASSERT_TRUE(RefreshQuickRaceDb());
    db.Execute("UPDATE options SET version = 'v1.33' WHERE id = 1");
    db.Execute("UPDATE driver SET name = 'Old Name' WHERE id = 1");
    db.Close();
    const io::ResourceBytes stock = io::FindResource("Inc/Track_5.trk");
    ASSERT_TRUE(stock.found);
    const std::string stockBytes(reinterpret_cast<const char *>(stock.bytes.data()), stock.bytes.size());
    dir_.Write("user/Tracks/05_Spain.trk", "edited by the player");
    dir_.Write("user/Tracks/06_Monaco.trk", "");
    io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/Track_1.trk", dir_.Path("user/Tracks/01_Bahrain.trk"));
    TakeLog();

    ASSERT_TRUE(RefreshQuickRaceDb());
    EXPECT_NE(TakeLog().find("QuickRace db version doesn't match"), std::string::npos);
    EXPECT_EQ(StoredVersion(), gVersion);
    EXPECT_EQ(Column("SELECT count(*) FROM driver WHERE name = 'Old Name'"), std::vector<std::string>{"0"});
    EXPECT_EQ(File("user/Tracks/05_Spain.trk.bak"), "edited by the player");
    EXPECT_EQ(File("user/Tracks/06_Monaco.trk.bak"), "");
    EXPECT_TRUE(File("user/Tracks/05_Spain.trk") == stockBytes);
    EXPECT_FALSE(dir_.Read("user/Tracks/01_Bahrain.trk.bak")) << "an unchanged copy needs no backup";
    EXPECT_TRUE(messages_.empty()) << "a version change is no damage to tell of";
}

TEST_F(QuickRaceDb, AnUnusableFileIsKeptAsBadAndMadeAfreshWithOneMessage) {
    struct Case {
        const char *name;
        std::function<void(const std::string &path)> spoil;
    };
    const Case cases[] = {
        {"empty", [](const std::string &path) { std::ofstream(path, std::ios::trunc); }},
        {"no options table",
         [](const std::string &path) {
             db.Open(path);
             db.Execute("DROP TABLE options");
             db.Close();
         }},
        {"garbage page",
         [](const std::string &path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // The second page, a table's root, overwritten whole.
             file.seekp(4096);
             const std::string garbage(4096, '\x5a');
             file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
        {"read-only", [](const std::string &path) { chmod(path.c_str(), 0444); }},
    };
    const std::string path = dir_.Path("user/Save/QuickRace.db");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only" && geteuid() == 0) {
            continue; // the superuser writes any file
        }
        dir_.Write("user/Save/QuickRace.db.bad", "an older damaged copy");
        ASSERT_TRUE(OpenQuickRaceDb());
        db.Close();
        c.spoil(path);
        const std::string spoiled = File("user/Save/QuickRace.db");
        messages_.clear();

        ASSERT_TRUE(RefreshQuickRaceDb());
        EXPECT_EQ(StoredVersion(), gVersion);
        EXPECT_FALSE(db.ReadOnly());
        EXPECT_TRUE(File("user/Save/QuickRace.db.bad") == spoiled) << "the player's file is kept, one copy";
        EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_QUICKRACEREBUILT:QuickRace.db.bad"});
        db.Close();
        chmod(path.c_str(), 0644);
    }
}

TEST_F(QuickRaceDb, AModKeepsItsOwnFileMadeFromItsOwnTemplate) {
    dir_.MakeDir("user/Mods/Rally/Database");
    gModLoc = dir_.Path("user/Mods/Rally/");
    io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", dir_.Path("user/Mods/Rally/Database/KRVN.db"));
    db.Open(dir_.Path("user/Mods/Rally/Database/KRVN.db"));
    db.Execute("UPDATE driver SET name = 'Rally Driver' WHERE id = 1");
    db.Close();

    ASSERT_TRUE(RefreshQuickRaceDb());
    EXPECT_EQ(db.Path(), dir_.Path("user/Save/QuickRace_Rally.db"));
    EXPECT_EQ(Column("SELECT name FROM driver WHERE id = 1"), std::vector<std::string>{"Rally Driver"});
    EXPECT_FALSE(dir_.Read("user/Save/QuickRace.db")) << "the file without a mod is not touched";
    gModLoc.clear();
}

TEST_F(QuickRaceDb, AMissingTemplateLeavesNoEmptyDatabaseBehind) {
    dir_.MakeDir("user/Mods/Empty");
    gModLoc = dir_.Path("user/Mods/Empty/");
    EXPECT_FALSE(OpenQuickRaceDb());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(dir_.Read("user/Save/QuickRace_Empty.db"));
    EXPECT_FALSE(dir_.Read("user/Mods/Empty/Database/KRVN.db")) << "opening never makes a template";
    EXPECT_NE(TakeLog().find("no template database"), std::string::npos);
    EXPECT_TRUE(messages_.empty());
    gModLoc.clear();
}

} // namespace
