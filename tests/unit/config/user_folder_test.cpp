/*
 * Checks how the save folder is created and filled: its subfolders, the settings file, and the
 * stock database and tracks, along with what is reported when something is in the way. The fixture
 * points gSaveloc at a temporary home and creates the folders, so a test starts with them in
 * place. Copy tests hand CopyTracksFrom a fake resource table, then compare file contents through
 * Read and log lines through TakeLog. The second argument of CopyTracksFrom is the force flag: 0
 * keeps an existing file and 1 replaces it.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/folders.h"
#include "config/user_folder.h"
#include "config_fixture.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/stream.h"
#include "support/access_rules.h"

namespace {

using kvtest::ConfigSandbox;

// With CRLF endings the eight lines come to 106 bytes (62 in the first literal, 44 in the second),
// which is the file size the first test expects.
const char kDefaultSettings[] = "screenw=800\r\nscreenh=600\r\nfullscreen=1\r\nlanguage=en\r\ndebug=0\r\n"
                                "lowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n";

// Small stand-ins for the built-in database and tracks: "Inc/Track_N.trk" holds "track N".
class FakeResources {
public:
    // size is a minimum length for each entry, and 0 leaves the short texts as they are; skip
    // names one entry to leave out of the table.
    explicit FakeResources(size_t size = 0, const std::string &skip = "") {
        Add("Inc/KRVN.db", "database", skip, size);
        for (int n = 0; n <= 20; ++n) {
            Add("Inc/Track_" + std::to_string(n) + ".trk", "track " + std::to_string(n), skip, size);
        }
        // The table holds raw pointers into names_ and contents_, so it is filled only after the
        // last Add: a later push_back could reallocate the vectors and leave those pointers
        // dangling. The object must outlive every use of Table() for the same reason.
        for (size_t i = 0; i < names_.size(); ++i) {
            const auto *bytes = reinterpret_cast<const unsigned char *>(contents_[i].data());
            table_.push_back({names_[i].c_str(), bytes, bytes + contents_[i].size()});
        }
        // Table() passes no count, so this null entry marks the end.
        table_.push_back({nullptr, nullptr, nullptr});
    }
    const io::EmbeddedResource *Table() const { return table_.data(); }

private:
    void Add(const std::string &name, std::string content, const std::string &skip, size_t size) {
        if (name == skip) {
            return;
        }
        if (content.size() < size) {
            content.resize(size, '#');
        }
        names_.push_back(name);
        contents_.push_back(std::move(content));
    }
    std::vector<std::string> names_, contents_;
    std::vector<io::EmbeddedResource> table_;
};

class UserFolderTest : public ConfigSandbox {
protected:
    void SetUp() override {
        ConfigSandbox::SetUp();
        // The trailing slash matters because User appends the relative path directly; gSaveloc
        // must be set before CreateUserFolders, which builds under it.
        gSaveloc = dir_.Root() + "/home/Korvane/";
        CreateUserFolders();
    }
    std::string User(const std::string &relative) { return gSaveloc + relative; }
    std::string Read(const std::string &relative) {
        std::string text;
        // A failed load gives a marker text, so a missing file shows up as a mismatch rather than
        // as an empty string.
        return io::LoadText(User(relative), text) ? text : "<missing>";
    }
};

TEST_F(UserFolderTest, FirstStartMakesTheFoldersAndTheDefaultSettings) {
    for (const char *sub : kUserSubFolders) {
        EXPECT_EQ(io::FileType(User(sub)), io::FILETYPE_DIR) << sub;
    }
    EXPECT_EQ(WriteNewIni(), 0);
    EXPECT_EQ(io::FileSize(SettingsIniPath()), 106);
    EXPECT_EQ(Read("Settings/Settings.ini"), kDefaultSettings);
    // Rewriting replaces an edited file whole.
    dir_.Write("home/Korvane/Settings/Settings.ini", "screenw=1920\r\n");
    WriteNewIni();
    EXPECT_EQ(Read("Settings/Settings.ini"), kDefaultSettings);
}

TEST_F(UserFolderTest, AFolderThatCannotBeWrittenIsNamedWithTheSystemsReason) {
    dir_.MakeDir("locked");
    ASSERT_EQ(chmod(dir_.Path("locked").c_str(), 0555), 0);
    dir_.Write("plain", "a file where a folder should be");
    struct Case {
        const char *what;
        std::string saveloc;
        const char *reason;
    } cases[] = {
        {"read-only parent", dir_.Path("locked/Korvane/"), std::strerror(EACCES)},
        {"a file in the path", dir_.Path("plain/Korvane/"), std::strerror(ENOTDIR)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        gSaveloc = c.saveloc;
        // Root ignores mode bits, which would let the 0555 case succeed; the guard lasts for one
        // pass of the loop, around the check.
        const kvtest::PermissionsHoldForRoot strict;
        const std::string text = UserFolderProblem();
        EXPECT_NE(text.find("save folder " + c.saveloc), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    chmod(dir_.Path("locked").c_str(), 0755);
}

TEST_F(UserFolderTest, ASettingsPathThatIsAFolderHasItsOwnMessage) {
    WriteNewIni();
    EXPECT_EQ(UserFolderProblem(), "");
    io::DeleteFile(SettingsIniPath());
    dir_.MakeDir("home/Korvane/Settings/Settings.ini");
    // The call still returns 0 with a folder in the way, so the trouble has to be found through
    // UserFolderProblem.
    EXPECT_EQ(WriteNewIni(), 0);
    const std::string text = UserFolderProblem();
    EXPECT_NE(text.find(SettingsIniPath() + " is a folder"), std::string::npos) << text;
    EXPECT_EQ(text.find("save folder"), std::string::npos) << text;

    // rmdir removes only an empty directory, so this also shows that nothing was written inside
    // it.
    ASSERT_EQ(rmdir(SettingsIniPath().c_str()), 0);
    WriteNewIni();
    EXPECT_EQ(UserFolderProblem(), "");
}

TEST_F(UserFolderTest, CopiesTheStockFilesUnderTheirSeasonNames) {
    const FakeResources resources;
    EXPECT_EQ(CopyTracksFrom(resources.Table(), 0), 0);
    EXPECT_EQ(Read("Database/KRVN.db"), "database");
    EXPECT_EQ(Read("Tracks/01_Bahrain.trk"), "track 1");
    EXPECT_EQ(Read("Tracks/06_Monaco.trk"), "track 6");
    EXPECT_EQ(Read("Tracks/18_Brasil.trk"), "track 18");
    EXPECT_EQ(Read("Tracks/19_Abu Dhabi.trk"), "track 19");
    EXPECT_EQ(Read("Tracks/20_India.trk"), "track 20");
    // Twenty season tracks and never the free-drive track.
    EXPECT_EQ(io::ListDir(User("Tracks")).size(), 20u);
}

TEST_F(UserFolderTest, KeepsEditedCopiesUnlessForced) {
    const FakeResources resources;
    dir_.Write("home/Korvane/Tracks/06_Monaco.trk", "my edited monaco");
    CopyTracksFrom(resources.Table(), 0);
    EXPECT_EQ(Read("Tracks/06_Monaco.trk"), "my edited monaco");
    EXPECT_EQ(Read("Tracks/07_Turkey.trk"), "track 7");

    // A deleted track comes back at the next start.
    io::DeleteFile(User("Tracks/07_Turkey.trk"));
    CopyTracksFrom(resources.Table(), 0);
    EXPECT_EQ(Read("Tracks/07_Turkey.trk"), "track 7");

    CopyTracksFrom(resources.Table(), 1);
    EXPECT_EQ(Read("Tracks/06_Monaco.trk"), "track 6");
}

// A folder where a stock track belongs is set aside whole and the track copied, so the track
// stays in every list while the career races there.
TEST_F(UserFolderTest, AFolderInAStockFilesPlaceIsSetAsideAndTheFileCopied) {
    const FakeResources resources;
    dir_.Write("home/Korvane/Tracks/01_Bahrain.trk/notes.txt", "the player's");
    CopyTracksFrom(resources.Table(), 0);
    EXPECT_EQ(Read("Tracks/01_Bahrain.trk"), "track 1");
    EXPECT_EQ(Read("Tracks/01_Bahrain.trk.bad/notes.txt"), "the player's") << "nothing of the folder is lost";
    EXPECT_NE(TakeLog().find("Set aside " + User("Tracks/01_Bahrain.trk")), std::string::npos);

    // Where it cannot be set aside (a kept one already there), the copy is left and logged.
    io::DeleteFile(User("Tracks/02_Australia.trk"));
    dir_.MakeDir("home/Korvane/Tracks/02_Australia.trk");
    dir_.MakeDir("home/Korvane/Tracks/02_Australia.trk.bad");
    CopyTracksFrom(resources.Table(), 0);
    EXPECT_EQ(io::FileType(User("Tracks/02_Australia.trk")), io::FILETYPE_DIR);
    EXPECT_NE(TakeLog().find("Could not set aside " + User("Tracks/02_Australia.trk")), std::string::npos);
}

TEST_F(UserFolderTest, SkipsMissingSourcesWithALogLine) {
    // Leaves out one table entry; the copy names the missing source, not the target, in the log.
    const FakeResources resources(0, "Inc/Track_5.trk");
    CopyTracksFrom(resources.Table(), 0);
    EXPECT_EQ(io::FileType(User("Tracks/05_Spain.trk")), io::FILETYPE_NONE);
    EXPECT_EQ(Read("Tracks/04_China.trk"), "track 4");
    EXPECT_NE(TakeLog().find("Inc/Track_5.trk"), std::string::npos);
}

TEST_F(UserFolderTest, InterruptedCopyLeavesNoTruncatedTarget) {
    // Files may grow to 4 KiB only: every 8 KiB copy fails half-way, as on a full disk.
    const FakeResources big(8192);
    dir_.Write("home/Korvane/Tracks/01_Bahrain.trk", "my edited bahrain");
    sys::SetLogging(false);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Exceeding the limit raises SIGXFSZ, whose default action ends the process; ignored, the
    // write fails with an error the copy can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the process may raise it again afterwards without extra
    // rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    // Forced, so the edited Bahrain track is due for replacement too and must survive the failed
    // write.
    CopyTracksFrom(big.Table(), 1);
    // The limit applies to the whole process, so it is lifted before the assertions and before the
    // signal's old action returns.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(Read("Tracks/01_Bahrain.trk"), "my edited bahrain");
    EXPECT_EQ(io::FileType(User("Tracks/02_Australia.trk")), io::FILETYPE_NONE);
    EXPECT_EQ(io::FileType(User("Database/KRVN.db")), io::FILETYPE_NONE);
    // No temporary files are left behind either; the player's edit is also kept beside it.
    EXPECT_EQ(io::ListDir(User("Tracks")), (std::vector<std::string>{"01_Bahrain.trk", "01_Bahrain.trk.bak"}));
    EXPECT_EQ(Read("Tracks/01_Bahrain.trk.bak"), "my edited bahrain");
}

} // namespace
