// Reading a file a player may have replaced by anything: what is refused and why, within a
// second; what the lists leave out; and the leftover temporary files of cut-short writes.
#include "platform/user_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(UserFile, EveryHostileFileIsRefusedQuicklyWithItsReason) {
    kvtest::TempFolder dir;
    const int64_t bound = 1 << 20;
    for (const kvtest::HostileFile &file : kvtest::MakeHostileFiles(dir.Path("Replays"), ".rep")) {
        SCOPED_TRACE(file.label);
        const auto start = Clock::now();
        std::vector<unsigned char> bytes;
        const std::string problem = io::ReadUserFile(file.path, bound, bytes);
        // The open stream of the other readers takes the same view of the file.
        const io::StreamPtr stream = io::ReadStream(file.path);
        std::vector<unsigned char> loaded;
        const bool loadedAny = io::LoadBytes(file.path, loaded);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
        if (file.stem == "Folder") {
            EXPECT_EQ(problem, "is a folder");
        } else if (file.stem == "Pipe") {
            EXPECT_EQ(problem, "is a named pipe, not a file");
        } else if (file.stem == "Zero") {
            EXPECT_EQ(problem, "is a device, not a file");
        } else if (file.stem == "Sparse") {
            EXPECT_EQ(problem, "is 68719476736 bytes, more than the 1048576 it can hold");
            EXPECT_FALSE(loadedAny) << "a file past any picture's or setting's size is not loaded whole";
        } else {
            // Empty, unreadable (root reads it anyway) or oddly named: a regular file of a size
            // its reader then judges by content.
            EXPECT_TRUE(problem.empty() || problem.starts_with("cannot be opened: ")) << problem;
        }
        if (!file.listable || file.stem == "Empty" || file.stem == "Unreadable") {
            EXPECT_TRUE(bytes.size() <= 2);
        }
        if (file.stem == "Folder" || file.stem == "Pipe" || file.stem == "Zero") {
            EXPECT_EQ(stream, nullptr);
            EXPECT_FALSE(loadedAny);
        }
        EXPECT_EQ(io::IsListableFile(dir.Path("Replays"), file.stem + ".rep"), file.listable);
    }
    std::vector<unsigned char> bytes;
    EXPECT_EQ(io::ReadUserFile(dir.Path("Replays/Missing.rep"), bound, bytes), "does not exist");
    EXPECT_EQ(io::ListFiles(dir.Path("Replays")),
              (std::vector<std::string>{"Empty.rep", "Sparse.rep", "Unreadable.rep"}));
}

TEST(UserFile, ReadsARegularFileUpToItsBoundExactly) {
    kvtest::TempFolder dir;
    dir.Write("a.trk", "12345");
    std::vector<unsigned char> bytes;
    EXPECT_EQ(io::ReadUserFile(dir.Path("a.trk"), 5, bytes), "");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "12345");
    EXPECT_EQ(io::ReadUserFile(dir.Path("a.trk"), 4, bytes), "is 5 bytes, more than the 4 it can hold");
    EXPECT_TRUE(bytes.empty());
    // A link to a plain file is that file.
    std::filesystem::create_symlink(dir.Path("a.trk"), dir.Path("b.trk"));
    EXPECT_EQ(io::ReadUserFile(dir.Path("b.trk"), 5, bytes), "");
    EXPECT_EQ(bytes.size(), 5u);
    EXPECT_TRUE(io::IsListableFile(dir.Root(), "b.trk"));
}

TEST(UserFile, OnlyTheGamesOwnLeftoverTemporaryFilesAreRemoved) {
    struct Case {
        const char *name;
        bool leftover;
    } cases[] = {
        {".Race.rep.tmp-a1B2c3", true},
        {".Settings.ini.tmp-XXXXXX", true},
        {".x.tmp-123456", true},
        {"Race.rep.tmp-a1B2c3", false},          // not hidden: not ours
        {".Race.rep.tmp-a1B2c", false},          // five letters
        {".Race.rep.tmp-a1B2c3d", false},        // seven
        {".Race.rep.tmp-a1B2c!", false},         // not a letter or digit
        {".tmp-a1B2c3", false},                  // no target name
        {".Race.rep.temp-a1B2c3", false},        // another mark
        {".korvane-write-a1B2c3", false},        // the folder probe, which removes itself
        {".Career.db.tmp-a1B2c3-journal", true}, // a database built under one
        {".Career.db.tmp-a1B2c-journal", false},
        {"Career.db.tmp-journal", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(io::IsLeftoverTempName(c.name), c.leftover) << c.name;
    }

    kvtest::TempFolder dir;
    dir.Write("Replays/.Race.rep.tmp-a1B2c3", "cut short");
    dir.Write("Replays/Race.rep", "kept");
    dir.Write("Replays/.hidden", "kept");
    dir.MakeDir("Replays/.Folder.rep.tmp-abcdef");
    std::filesystem::create_symlink(dir.Path("Replays/Race.rep"), dir.Path("Replays/.Link.rep.tmp-abcdef"));
    // The name a replacing write really gives its temporary file is the pattern removed.
    {
        io::AtomicFile unfinished(dir.Path("Other.rep"));
        ASSERT_TRUE(unfinished.Ok());
        const std::vector<std::string> names = io::ListDir(dir.Root());
        ASSERT_EQ(names.size(), 2u);
        EXPECT_TRUE(io::IsLeftoverTempName(names[0])) << names[0];
    }
    // A database built whole before its rename (a new career) is named the same way.
    const std::string built = io::MakeTempFileBeside(dir.Path("Replays/Career.db"));
    ASSERT_NE(built, "");
    EXPECT_TRUE(io::IsLeftoverTempName(io::StripDir(built))) << built;
    dir.Write("Replays/" + io::StripDir(built) + "-journal", "cut short");
    const std::vector<std::string> lines = io::RemoveLeftoverTempFiles(dir.Path("Replays"));
    EXPECT_EQ(lines, (std::vector<std::string>{"Removed the leftover temporary file " + built,
                                               "Removed the leftover temporary file " + built + "-journal",
                                               "Removed the leftover temporary file " +
                                                   dir.Path("Replays/.Race.rep.tmp-a1B2c3")}));
    EXPECT_EQ(io::ListDir(dir.Path("Replays")),
              (std::vector<std::string>{".Folder.rep.tmp-abcdef", ".Link.rep.tmp-abcdef", ".hidden", "Race.rep"}));
    EXPECT_EQ(dir.Read("Replays/Race.rep"), "kept");
}

} // namespace
