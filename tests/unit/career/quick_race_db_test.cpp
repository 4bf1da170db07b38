// The quick-race database: made from the template on first use, rebuilt when another program
// version made it (the player's changed stock tracks kept as ".bak"), moved aside as ".bad" and
// made afresh when it is unusable, one file per mod; one another program holds is left as it is.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "career/database_values.h"
#include "career/quick_race_db.h"
#include "career/template_db.h"
#include "career_fixture.h"
#include "config/run_values.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "support/access_rules.h"

namespace {

class QuickRaceDb : public careertest::CareerTest {
protected:
    // Gives each test a player folder with a usable template but no quick-race file, and replaces
    // the message hook with one that records "key:item". The tests compare the whole recorded
    // list, so an extra message fails them just as a missing one does.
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
        // Makes the file writable again in case a test stopped while it was read-only. Where no
        // such file exists the call simply fails, and its result is not looked at.
        chmod(dir_.Path("user/Save/QuickRace.db").c_str(), 0644);
        careertest::CareerTest::TearDown();
    }
    std::string File(const std::string &relative) const { return dir_.Read(relative).value_or("<none>"); }
    // Reads through the shared db, so the quick-race file must be open when this is called.
    static std::string StoredVersion() { return GetDatabaseString("version", "options", 1); }

    std::vector<std::string> messages_;
};

TEST_F(QuickRaceDb, FirstUseMakesItFromTheTemplateWithTheRunningVersion) {
    ASSERT_TRUE(RefreshQuickRaceDb());
    EXPECT_EQ(db.Path(), dir_.Path("user/Save/QuickRace.db"));
    EXPECT_EQ(StoredVersion(), gVersion);
    EXPECT_EQ(Column("SELECT count(*) FROM driver"), std::vector<std::string>{"24"});
    // The version check logs this line only for a mismatch, so its absence shows that the fresh
    // file was accepted at once.
    EXPECT_EQ(TakeLog().find("version doesn't match"), std::string::npos) << "a new file is not rebuilt";
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(dir_.Read("user/Save/QuickRace.db.tmp")) << "nothing is left of the build";
}

TEST_F(QuickRaceDb, AnotherVersionsFileIsRebuiltAndChangedStockTracksAreKept) {
    ASSERT_TRUE(RefreshQuickRaceDb());
    db.Execute("UPDATE options SET version = 'v1.33' WHERE id = 1");
    // A marker in the old data: if the rebuild kept or merged the old rows, this name would still
    // be found afterwards.
    db.Execute("UPDATE driver SET name = 'Old Name' WHERE id = 1");
    db.Close();
    const io::ResourceBytes stock = io::FindResource("Inc/Track_5.trk");
    ASSERT_TRUE(stock.found);
    const std::string stockBytes(reinterpret_cast<const char *>(stock.bytes.data()), stock.bytes.size());
    // Three kinds of player track: edited, emptied and identical to the stock one. The first two
    // differ from the stock bytes and get a ".bak"; the empty one shows that a file of no length
    // still counts as changed.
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
        // Receives the path of a closed, working quick-race file and makes it unusable in one way.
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
             // Opened for reading and writing together so that the file is not truncated; only
             // bytes 4096 to 8191 change, and the header on the first page stays valid.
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
        // An older ".bad" is already there, so the comparison below also shows that the new copy
        // replaces it.
        dir_.Write("user/Save/QuickRace.db.bad", "an older damaged copy");
        // Makes or reopens a working file, so that each case starts from a good one and only its
        // own damage is tested.
        ASSERT_TRUE(OpenQuickRaceDb());
        db.Close();
        c.spoil(path);
        // Taken after the damage and before the refresh, since these are the very bytes that must
        // turn up in the ".bad" file.
        const std::string spoiled = File("user/Save/QuickRace.db");
        messages_.clear();

        ASSERT_TRUE(RefreshQuickRaceDb());
        EXPECT_EQ(StoredVersion(), gVersion);
        // A file that can only be read would open and pass a version check, so being writable is
        // checked separately.
        EXPECT_FALSE(db.ReadOnly());
        EXPECT_TRUE(File("user/Save/QuickRace.db.bad") == spoiled) << "the player's file is kept, one copy";
        EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_QUICKRACEREBUILT:QuickRace.db.bad"});
        db.Close();
        chmod(path.c_str(), 0644);
    }
}

TEST_F(QuickRaceDb, AModKeepsItsOwnFileMadeFromItsOwnTemplate) {
    dir_.MakeDir("user/Mods/Rally/Database");
    // The mod's folder name becomes part of the file name: ".../Mods/Rally/" leads to
    // QuickRace_Rally.db. The value is global, so it is cleared at the end of the test.
    gModLoc = dir_.Path("user/Mods/Rally/");
    io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", dir_.Path("user/Mods/Rally/Database/KRVN.db"));
    db.Open(dir_.Path("user/Mods/Rally/Database/KRVN.db"));
    // Changed only in the mod's template; finding this name in the new file proves which template
    // it was copied from.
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
    // With neither a quick-race file nor a template there is nothing to copy. The open must fail
    // without leaving a new file, which SQLite can create simply by opening a path.
    EXPECT_FALSE(OpenQuickRaceDb());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(dir_.Read("user/Save/QuickRace_Empty.db"));
    EXPECT_FALSE(dir_.Read("user/Mods/Empty/Database/KRVN.db")) << "opening never makes a template";
    EXPECT_NE(TakeLog().find("KRVN.db is missing"), std::string::npos);
    // The message for an unusable template carries its full path, while the messages about a
    // rebuilt file carry just the ".bad" name.
    EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_TEMPLATEUNUSABLE:" + dir_.Path("user/Mods/Empty/") +
                                                  "Database/KRVN.db"})
        << "a mod's template is not ours to replace: the player is told";
    gModLoc.clear();
}

// Whatever a player left as the template, Quick race (and New career, through the same check)
// sets it aside as ".bad" and restores the stock one, with a message, instead of copying a huge
// file, racing without cars or ending the program.
TEST_F(QuickRaceDb, AnUnusableTemplateIsSetAsideAndTheStockOneRestored) {
    namespace fs = std::filesystem;
    const std::string path = dir_.Path("user/Database/KRVN.db");
    struct Case {
        const char *what;
        std::function<void()> damage;
        // Part of the reason that must appear in the log, so that each case is known to fail on
        // its own check and not on an earlier one.
        const char *logged;
    };
    // The size limit is 67108864 bytes, or 64 MiB; the sparse file claims 64 GiB, 1024 times as
    // much, while taking up hardly any disk space. The 2048-byte file keeps its SQLite header but
    // ends within the first page, so it is damaged and not empty.
    const Case cases[] = {
        {"a folder",
         [&] {
             fs::remove(path);
             fs::create_directories(path + "/inside");
         },
         "KRVN.db is a folder"},
        {"an unreadable file", [&] { fs::permissions(path, fs::perms::none); }, "KRVN.db cannot be read"},
        {"an empty file", [&] { fs::resize_file(path, 0); }, "KRVN.db is empty"},
        {"a truncated file", [&] { fs::resize_file(path, 2048); }, "KRVN.db is damaged"},
        {"a 64 GiB sparse file", [&] { fs::resize_file(path, 64LL << 30); }, "bytes, more than 67108864 allowed"},
        {"a database without drivers",
         [&] {
             db.Open(path);
             db.Execute("DELETE FROM driver");
             db.Close();
         },
         "KRVN.db holds no drivers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts clean: the database is closed before its files go, and the quick-race
        // file is removed so that the refresh has to turn to the template. remove_all is needed
        // because the folder case leaves a ".bad" that is itself a folder with contents.
        db.Close();
        fs::remove_all(path);
        fs::remove_all(path + ".bad");
        fs::remove(dir_.Path("user/Save/QuickRace.db"));
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", path);
        messages_.clear();
        TakeLog();
        c.damage();
        {
            kvtest::PermissionsHoldForRoot strict;
            ASSERT_TRUE(RefreshQuickRaceDb());
        }
        EXPECT_EQ(Column("SELECT count(*) FROM driver"), std::vector<std::string>{"24"}) << "a race with cars";
        EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_TEMPLATEREBUILT:KRVN.db.bad"});
        EXPECT_NE(TakeLog().find(c.logged), std::string::npos);
        // Checks the type instead of reading the contents, as the kept item may be a folder or a
        // file without read permission.
        EXPECT_NE(io::FileType(path + ".bad"), io::FILETYPE_NONE) << "the player's file is kept";
        db.Close();
        // An empty text means that no problem was found, so the restored template passes the check
        // that rejected the damaged one.
        EXPECT_EQ(TemplateProblem(path), "") << "the stock template is back";
        // The unreadable case leaves its kept copy with no permissions at all; the owner's are
        // added back before the next case removes it.
        fs::permissions(path + ".bad", fs::perms::owner_all, fs::perm_options::add);
    }

    // Where not even the stock one can be put back, the player is told and nothing is made.
    db.Close();
    fs::remove(dir_.Path("user/Save/QuickRace.db"));
    // An empty template has to be replaced, but its folder has lost write permission, so it can
    // neither be renamed to ".bad" nor be written anew.
    fs::resize_file(path, 0);
    fs::permissions(dir_.Path("user/Database"), fs::perms::owner_read | fs::perms::owner_exec);
    messages_.clear();
    {
        kvtest::PermissionsHoldForRoot strict;
        EXPECT_FALSE(RefreshQuickRaceDb());
    }
    // The folder's permissions come back before the checks, so the later clean-up can delete what
    // is inside it.
    fs::permissions(dir_.Path("user/Database"), fs::perms::owner_all);
    EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_TEMPLATEUNUSABLE:" + path});
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(dir_.Read("user/Save/QuickRace.db"));
}

TEST_F(QuickRaceDb, OneMadeFromAnEmptyTemplateIsNotTakenAsUsable) {
    ASSERT_TRUE(RefreshQuickRaceDb());
    // The rows go from the quick-race file, not from its template, so a rebuild can bring back all
    // 24 drivers. Version and tables are still right; only the count of drivers gives the file
    // away.
    db.Execute("DELETE FROM driver");
    db.Close();
    EXPECT_TRUE(OpenQuickRaceDb());
    EXPECT_EQ(Column("SELECT count(*) FROM driver"), std::vector<std::string>{"24"});
    EXPECT_EQ(messages_, std::vector<std::string>{"CMESSAGE_QUICKRACEREBUILT:QuickRace.db.bad"});
    EXPECT_NE(TakeLog().find("it holds no drivers"), std::string::npos);
}

// Another program holding the quick-race file or the template (a second copy of the game, a backup
// tool) is no damage, whether its lock keeps out the open's check or comes just as the checks read:
// the player is told once that the file is in use, after one wait, and the file is left as it is,
// with the journal of the other program's unfinished write beside it. Nothing is set aside, made
// afresh or copied over the player's tracks; let go, the same file serves.
TEST_F(QuickRaceDb, AFileAnotherProgramHoldsIsToldInUseAndLeftAsItIs) {
    namespace fs = std::filesystem;
    const struct {
        const char *what;
        const char *file;
        // The statement at which the other program takes its lock. The quick_check cases meet it
        // at the first check; the others pass that check and are refused at a later read.
        const char *takenAt;
        const char *told;
    } cases[] = {
        {"the quick-race file, at the open's check", "user/Save/QuickRace.db", "PRAGMA quick_check",
         "CMESSAGE_QUICKRACEINUSE"},
        {"the quick-race file, as its nations are counted", "user/Save/QuickRace.db", "SELECT count(*) FROM nation",
         "CMESSAGE_QUICKRACEINUSE"},
        {"the quick-race file, as its version is compared", "user/Save/QuickRace.db",
         "SELECT version FROM options WHERE id=1", "CMESSAGE_QUICKRACEINUSE"},
        {"the template, at the open's check", "user/Database/KRVN.db", "PRAGMA quick_check", "CMESSAGE_TEMPLATEINUSE"},
        {"the template, as its nations are counted", "user/Database/KRVN.db", "SELECT count(*) FROM nation",
         "CMESSAGE_TEMPLATEINUSE"},
    };
    // Lists the names in the three folders a refresh may write to, so one comparison catches any
    // ".bad", ".bak", ".tmp" or new database.
    const auto entries = [this] {
        std::set<std::string> names;
        for (const char *folder : {"user/Save", "user/Database", "user/Tracks"}) {
            for (const auto &entry : fs::directory_iterator(dir_.Path(folder))) {
                names.insert(std::string(folder) + "/" + entry.path().filename().string());
            }
        }
        return names;
    };
    // An edited track would be replaced by the stock one if a locked file were mistaken for one
    // that needs rebuilding.
    dir_.Write("user/Tracks/05_Spain.trk", "edited by the player");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool quickRaceFile = std::string(c.file) == "user/Save/QuickRace.db";
        // The quick-race file is there for its own cases; without it, the template is checked first.
        if (quickRaceFile) {
            ASSERT_TRUE(RefreshQuickRaceDb());
        }
        db.Close();
        if (!quickRaceFile) {
            fs::remove(dir_.Path("user/Save/QuickRace.db"));
        }
        const std::string before = File(c.file);
        std::set<std::string> expected = entries();
        // SQLite keeps the rollback journal of an unfinished write beside the database under this
        // name; it is the only new file allowed.
        expected.insert(std::string(c.file) + "-journal");
        messages_.clear();
        TakeLog();
        {
            // Lives to the end of this block, so the lock is held through all the checks below and
            // let go before the second refresh.
            kvtest::TakenAtStatement other(dir_.Path(c.file), kvtest::SaveLock::kWriting, c.takenAt,
                                           TDatabase::kSaveBusyTimeoutMs);
            EXPECT_FALSE(RefreshQuickRaceDb());
            // Without this a case could pass although its statement was never reached and no lock
            // was taken.
            ASSERT_TRUE(other.Held());
            EXPECT_FALSE(db.IsOpen());
            // The item here is SQLite's own text for a busy database, in place of a file name.
            EXPECT_EQ(messages_, std::vector<std::string>{std::string(c.told) + ":database is locked"});
            // Counts waits over the whole refresh: trying again after the first timeout would make
            // the player wait twice.
            EXPECT_EQ(other.Waits(), 1) << "the player sits through one wait";
            EXPECT_TRUE(File(c.file) == before) << "the file is left as it was";
            EXPECT_NE(File(std::string(c.file) + "-journal"), "<none>") << "the other program's journal stays";
            EXPECT_EQ(entries(), expected) << "nothing is set aside, made or copied beside it";
            const std::string log = TakeLog();
            EXPECT_NE(log.find("in use by another program"), std::string::npos) << log;
        }
        // Let go, the same file serves, with nothing more to tell.
        ASSERT_TRUE(RefreshQuickRaceDb());
        EXPECT_EQ(Column("SELECT count(*) FROM driver"), std::vector<std::string>{"24"});
        // The list was not cleared after the lock was let go, so the one message is still the
        // earlier notice and the second refresh added none.
        EXPECT_EQ(messages_.size(), 1u);
        EXPECT_TRUE(File("user/Tracks/05_Spain.trk") == "edited by the player") << "no stock track copied over it";
        db.Close();
    }
}

} // namespace
