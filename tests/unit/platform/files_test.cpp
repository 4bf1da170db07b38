/*
 * Runs the file functions against real files in a temporary folder made for each test: type and
 * size, folders, listing, copying, atomic writing, name lookup that ignores case, path splitting
 * and the documents folder. The failure tests share a pattern: a target holding known content is
 * written before the failure is provoked, then read back to show that it survived. Listing the
 * folder afterwards also shows that no temporary file stayed behind. Limits, permissions and
 * environment variables that a test changes are held by scoped objects, so their blocks and
 * declaration order matter.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/resources.h"
#include "platform/stream.h"
#include "support/access_rules.h"
#include "support/temp_folder.h"

namespace {

TEST(Files, FileTypeAndSize) {
    kvtest::TempFolder dir;
    dir.Write("file.txt", "12345");
    dir.MakeDir("folder");
    symlink(dir.Path("file.txt").c_str(), dir.Path("link").c_str());
    symlink(dir.Path("gone").c_str(), dir.Path("dangling").c_str());
    struct Case {
        std::string path;
        int type;
        int64_t size;
    };
    // Links are followed, so a link to the five-byte file reports that file and a dangling one
    // counts as missing. Size -1 means nothing is there; /dev/null exists but is neither file nor
    // folder, so it has no type and yet size 0.
    const Case cases[] = {
        {dir.Path("file.txt"), io::FILETYPE_FILE, 5},
        {dir.Path("folder"), io::FILETYPE_DIR, 0},
        {dir.Path("folder/"), io::FILETYPE_DIR, 0},
        {dir.Path("link"), io::FILETYPE_FILE, 5},
        {dir.Path("dangling"), io::FILETYPE_NONE, -1},
        {dir.Path("missing"), io::FILETYPE_NONE, -1},
        {"", io::FILETYPE_NONE, -1},
        {"/dev/null", io::FILETYPE_NONE, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(io::FileType(c.path), c.type);
        EXPECT_EQ(io::FileSize(c.path), c.size);
    }
}

TEST(Files, CreateDirOneLevelOrRecursive) {
    kvtest::TempFolder dir;
    // Without the recursive flag a missing parent is an error, and the next check shows that no
    // part of the path was made on the way.
    EXPECT_FALSE(io::CreateDir(dir.Path("a/b/c")));
    EXPECT_EQ(io::FileType(dir.Path("a")), io::FILETYPE_NONE);
    EXPECT_TRUE(io::CreateDir(dir.Path("a/b/c/"), true));
    EXPECT_EQ(io::FileType(dir.Path("a/b/c")), io::FILETYPE_DIR);
    // One level is enough here because the recursive call above already made "a"; the backslashes,
    // the trailing one included, act as separators.
    EXPECT_TRUE(io::CreateDir(dir.Path("a\\d\\")));
    EXPECT_EQ(io::FileType(dir.Path("a/d")), io::FILETYPE_DIR);
    EXPECT_TRUE(io::CreateDir(dir.Path("a"))) << "an existing folder counts as created";
    dir.Write("plain", "x");
    EXPECT_FALSE(io::CreateDir(dir.Path("plain")));
}

TEST(Files, ListDirIsSortedByByteOrder) {
    kvtest::TempFolder dir;
    for (const char *name : {"b", "a", "B", "_x", "10", "9"}) {
        dir.Write(name, "");
    }
    dir.MakeDir("Folder");
    // Byte order puts digits before capitals, then the underscore, then small letters. "10" comes
    // before "9" because '1' is less than '9'; numbers are not compared by value.
    EXPECT_EQ(io::ListDir(dir.Root()), (std::vector<std::string>{"10", "9", "B", "Folder", "_x", "a", "b"}));
    EXPECT_TRUE(io::ListDir(dir.Path("missing")).empty());
}

TEST(Files, CopyKeepsContentAndLeavesNoTemporaryFile) {
    kvtest::TempFolder dir;
    std::string content(100000, '\0');
    // The pattern repeats every 253 bytes, which does not divide evenly into power-of-two blocks,
    // so a block that was dropped, doubled or swapped would show. It also holds zero bytes, which
    // would cut short a copy treating the content as a C string.
    for (size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>(i % 253);
    }
    dir.Write("src.bin", content);
    dir.Write("dst.bin", "old");
    ASSERT_TRUE(io::CopyFile(dir.Path("src.bin"), dir.Path("dst.bin")));
    EXPECT_EQ(dir.Read("dst.bin"), content);
    EXPECT_EQ(io::ListDir(dir.Root()), (std::vector<std::string>{"dst.bin", "src.bin"}));
    EXPECT_FALSE(io::CopyFile(dir.Path("missing"), dir.Path("dst.bin")));
    EXPECT_EQ(dir.Read("dst.bin"), content);
}

// Only a regular file within the bound is copied: a folder or a pipe would fail late or block,
// and a huge sparse file would be written out whole. The target stays as it was.
TEST(Files, CopyTakesOnlyARegularFileWithinItsBound) {
    kvtest::TempFolder dir;
    dir.Write("small.bin", std::string(1000, 'x'));
    dir.Write("large.bin", std::string(1001, 'x'));
    dir.MakeDir("folder.bin");
    ASSERT_EQ(mkfifo(dir.Path("pipe.bin").c_str(), 0600), 0);
    // Resizing an empty file to 64 GiB leaves a hole on file systems that support sparse files, so
    // the test has a huge length without filling the disk.
    std::filesystem::resize_file(dir.Write("sparse.bin", ""), 64LL << 30);
    struct Case {
        const char *source;
        bool copied;
    };
    for (const Case &c : {Case{"small.bin", true}, Case{"large.bin", false}, Case{"folder.bin", false},
                          Case{"pipe.bin", false}, Case{"sparse.bin", false}}) {
        SCOPED_TRACE(c.source);
        dir.Write("target.bin", "precious");
        // The bound of 1000 is inclusive: 1000 bytes are copied and 1001 are refused. The target
        // is rewritten for each case, so an earlier success cannot pass for a later one.
        EXPECT_EQ(io::CopyFile(dir.Path(c.source), dir.Path("target.bin"), 1000), c.copied);
        EXPECT_EQ(dir.Read("target.bin"), c.copied ? std::string(1000, 'x') : "precious");
    }
    EXPECT_FALSE(io::CopyFile(dir.Path("sparse.bin"), dir.Path("target.bin"))) << "the default bound holds too";
}

TEST(Files, FailedCopyIntoReadOnlyFolderKeepsTarget) {
    kvtest::TempFolder dir;
    dir.Write("src.txt", "new content");
    dir.Write("locked/target.txt", "precious");
    // Mode 0555 takes away the right to create entries in the folder, which is what a temporary
    // file beside the target would need. The target itself stays writable, so an implementation
    // that fell back to writing in place would destroy the old content and be caught.
    ASSERT_EQ(chmod(dir.Path("locked").c_str(), 0555), 0);
    // CI runs as root, whom a folder's mode does not stop; without the override it does.
    const kvtest::PermissionsHoldForRoot strict;
    // Proves the setup first: if the folder still took new files, the copy and write below would
    // fail to test anything.
    ASSERT_FALSE(std::ofstream(dir.Path("locked/probe.txt"))) << "the folder must refuse new files";
    EXPECT_FALSE(io::CopyFile(dir.Path("src.txt"), dir.Path("locked/target.txt")));
    EXPECT_FALSE(io::WriteFileAtomic(dir.Path("locked/target.txt"), "other"));
    EXPECT_EQ(dir.Read("locked/target.txt"), "precious");
    EXPECT_EQ(io::ListDir(dir.Path("locked")), std::vector<std::string>{"target.txt"});
}

// A file-size limit makes writes fail part-way, for root as for anyone else.
class FileSizeLimit {
public:
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, which the code under test can handle. Only
    // the soft limit is lowered, so the destructor may raise it again without privileges. The
    // limit covers the whole process, so keep the object's scope short.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is restored before the handler, so there is no moment when the low limit is in
        // force with the default action back in place.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

TEST(Files, WritesThatFailPartWayKeepTheOldFile) {
    kvtest::TempFolder dir;
    dir.Write("src.bin", std::string(200000, 'x'));
    dir.Write("copy.bin", "precious");
    dir.Write("stream.bin", "precious");
    {
        // The source and both targets are written before this point because they would be subject
        // to the limit too. 4096 bytes is far below the 100000 and 200000 written below, so each
        // write can start but not finish.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(io::CopyFile(dir.Path("src.bin"), dir.Path("copy.bin")));
        EXPECT_FALSE(io::WriteFileAtomic(dir.Path("copy.bin"), std::string(100000, 'y')));
        io::StreamPtr out = io::WriteStream(dir.Path("stream.bin"));
        ASSERT_NE(out, nullptr);
        out->WriteString(std::string(100000, 'z'));
        // Flushing pushes out whatever is still buffered before the failure is asked for. The
        // stream is declared after the limit and so is destroyed before it, which means that
        // closing it also happens under the limit.
        out->Flush();
        EXPECT_TRUE(out->Failed());
    }
    EXPECT_EQ(dir.Read("copy.bin"), "precious");
    EXPECT_EQ(dir.Read("stream.bin"), "precious");
    EXPECT_EQ(io::ListDir(dir.Root()), (std::vector<std::string>{"copy.bin", "src.bin", "stream.bin"}));
}

TEST(Files, WriteFileAtomicReplacesAndKeepsPermissions) {
    kvtest::TempFolder dir;
    const std::string path = dir.Write("Settings.ini", "old");
    // A mode of 0640 differs from the 0644 a new file gets under the common umask, so a
    // replacement that did not carry the old permissions over would be noticed.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(io::WriteFileAtomic(path, "screenw=800\r\n"));
    EXPECT_EQ(dir.Read("Settings.ini"), "screenw=800\r\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(io::ListDir(dir.Root()), std::vector<std::string>{"Settings.ini"});
}

TEST(Files, ReplacingALinkedFileKeepsTheLink) {
    kvtest::TempFolder dir;
    dir.Write("real/Settings.ini", "old");
    ASSERT_EQ(symlink(dir.Path("real/Settings.ini").c_str(), dir.Path("link.ini").c_str()), 0);
    ASSERT_TRUE(io::WriteFileAtomic(dir.Path("link.ini"), "new"));
    {
        // The block closes the stream before the file is read back. Both ways of writing are tried
        // on the same link, since either could replace the link itself by renaming a new file over
        // it.
        io::StreamPtr out = io::WriteStream(dir.Path("link.ini"));
        ASSERT_NE(out, nullptr);
        out->WriteString("newer");
    }
    struct stat st {};
    // lstat describes the link itself, where stat would follow it and report a regular file either
    // way.
    ASSERT_EQ(lstat(dir.Path("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.Read("real/Settings.ini"), "newer");
}

TEST(Files, CopyFromABuiltInResource) {
    const std::vector<std::string> names = io::ResourceNames();
    if (names.empty()) {
        GTEST_SKIP() << "no built-in resources in this build";
    }
    kvtest::TempFolder dir;
    ASSERT_TRUE(io::CopyFile("incbin::" + names.front(), dir.Path("copy")));
    std::vector<unsigned char> original;
    std::vector<unsigned char> copy;
    ASSERT_TRUE(io::LoadBytes("incbin::" + names.front(), original));
    ASSERT_TRUE(io::LoadBytes(dir.Path("copy"), copy));
    EXPECT_EQ(copy, original);
}

TEST(Files, PathsResolveCaseInsensitivelyAndWithBackslashes) {
    kvtest::TempFolder dir;
    dir.Write("data/Foo.txt", "foo");
    dir.Write("Media/Cars/car1.png", "png");
    struct Case {
        std::string asked;
        std::string found; // relative to the folder; empty: no file
    };
    // The last case uses a file as if it were a folder: the lookup must end with no file rather
    // than settle for data/Foo.txt.
    const Case cases[] = {
        {"data/Foo.txt", "data/Foo.txt"},
        {"DATA/foo.TXT", "data/Foo.txt"},
        {"data\\Foo.txt", "data/Foo.txt"},
        {"MEDIA\\cars\\CAR1.png", "Media/Cars/car1.png"},
        {"data/Bar.txt", ""},
        {"data/Foo.txt/x", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        const std::string asked = dir.Path(c.asked);
        std::string text;
        if (c.found.empty()) {
            EXPECT_EQ(io::FileType(asked), io::FILETYPE_NONE);
            EXPECT_FALSE(io::LoadText(asked, text));
        } else {
            EXPECT_EQ(io::ResolvePath(asked), dir.Path(c.found));
            EXPECT_EQ(io::FileType(asked), io::FILETYPE_FILE);
            EXPECT_TRUE(io::LoadText(asked, text));
        }
    }
    // A missing file in a folder found by case gets the folder's real name, so writing it
    // does not make a second folder.
    EXPECT_EQ(io::ResolvePath(dir.Path("MEDIA/new.txt")), dir.Path("Media/new.txt"));
    // When no part of the path matches anything, the names stay as asked and only the backslash is
    // turned into a slash.
    EXPECT_EQ(io::ResolvePath(dir.Path("nothing\\here")), dir.Path("nothing/here"));
}

TEST(Files, WritingByAnotherCaseReplacesTheExistingFile) {
    kvtest::TempFolder dir;
    dir.Write("Settings/Options.ini", "old");
    {
        io::StreamPtr out = io::WriteStream(dir.Path("settings\\options.ini"));
        ASSERT_NE(out, nullptr);
        out->WriteLine("new");
    }
    // WriteLine ends the line with a carriage return and a line feed. The single folder in the
    // listing below shows that no second one named "settings" was made beside it.
    EXPECT_EQ(dir.Read("Settings/Options.ini"), "new\r\n");
    EXPECT_EQ(io::ListDir(dir.Root()), std::vector<std::string>{"Settings"});
}

TEST(Files, DeleteAndRename) {
    kvtest::TempFolder dir;
    dir.Write("one.rep", "1");
    dir.MakeDir("folder");
    EXPECT_TRUE(io::RenameFile(dir.Path("ONE.rep"), dir.Path("two.rep")));
    EXPECT_EQ(dir.Read("two.rep"), "1");
    EXPECT_TRUE(io::DeleteFile(dir.Path("Two.REP")));
    EXPECT_EQ(io::FileType(dir.Path("two.rep")), io::FILETYPE_NONE);
    EXPECT_FALSE(io::DeleteFile(dir.Path("two.rep")));
    // DeleteFile is for files only: even an empty folder is refused and stays in place.
    EXPECT_FALSE(io::DeleteFile(dir.Path("folder")));
    EXPECT_EQ(io::FileType(dir.Path("folder")), io::FILETYPE_DIR);
}

TEST(Files, PathPieces) {
    struct Case {
        const char *path;
        const char *dir;
        const char *file;
        const char *ext;
        const char *stripped;
    };
    // Only the last dot of the final name starts an extension, so "c.tar.gz" gives "gz" and the
    // dot in "dir.v2" does not count. The root keeps its slash as a folder, while "folder/" has an
    // empty file name. Separators come back as they were given.
    const Case cases[] = {
        {"a/b/c.txt", "a/b", "c.txt", "txt", "a/b/c"},
        {"a\\b\\c.txt", "a\\b", "c.txt", "txt", "a\\b\\c"},
        {"c.tar.gz", "", "c.tar.gz", "gz", "c.tar"},
        {"dir.v2/readme", "dir.v2", "readme", "", "dir.v2/readme"},
        {"/root.ini", "/", "root.ini", "ini", "/root"},
        {"folder/", "folder", "", "", "folder/"},
        {"", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(io::ExtractDir(c.path), c.dir);
        EXPECT_EQ(io::StripDir(c.path), c.file);
        EXPECT_EQ(io::ExtractExt(c.path), c.ext);
        EXPECT_EQ(io::StripExt(c.path), c.stripped);
    }
}

TEST(Files, ExecutablePathNamesThisProgram) {
    const std::string exe = io::ExecutablePath();
    EXPECT_EQ(io::FileType(exe), io::FILETYPE_FILE);
    // This is the name of the test binary, so renaming the build target means changing it here as
    // well.
    EXPECT_EQ(io::StripDir(exe), "korvane_tests");
    EXPECT_EQ(io::ExecutableDir(), io::ExtractDir(exe));
}

TEST(DocumentsFolder, FollowsTheUserDirsFile) {
    struct Case {
        const char *name;
        const char *configFolder; // relative to HOME; where user-dirs.dirs goes, null: no file
        bool setXdgConfigHome;
        const char *fileContent;
        const char *expected; // relative to HOME, or absolute when it starts with "/"
    };
    // A value counts only when quoted and either absolute or starting with $HOME as a whole word.
    // A trailing slash is dropped, so "$HOME/Papers/" gives Papers, and escaped quotes are
    // unescaped. Whatever is refused falls back to Documents under the home folder.
    const Case cases[] = {
        {"home relative", ".config", false, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "Docs"},
        {"no file", nullptr, false, "", "Documents"},
        {"xdg config home", "cfg", true, "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n", "Papers"},
        {"file only in ~/.config ignored when XDG_CONFIG_HOME is set", ".config", true,
         "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "Documents"},
        {"absolute", ".config", false, "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
        {"other keys only", ".config", false, "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "Documents"},
        {"relative value refused", ".config", false, "XDG_DOCUMENTS_DIR=\"Docs\"\n", "Documents"},
        {"unquoted refused", ".config", false, "XDG_DOCUMENTS_DIR=$HOME/Docs\n", "Documents"},
        {"escaped and last wins", ".config", false,
         "XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", "My \"Docs\""},
        {"$HOMEX is not $HOME", ".config", false, "XDG_DOCUMENTS_DIR=\"$HOMEX/Docs\"\n", "Documents"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::ScopedHome home;
        // The variable is settled for every case, since a value inherited from the environment
        // running the tests could point the lookup at another folder.
        kvtest::ScopedEnv xdg("XDG_CONFIG_HOME",
                              c.setXdgConfigHome ? std::optional<std::string>(home.Path("cfg")) : std::nullopt);
        if (c.configFolder) {
            home.Folder().Write(std::string(c.configFolder) + "/user-dirs.dirs", c.fileContent);
        }
        const std::string expected = c.expected[0] == '/' ? c.expected : home.Path(c.expected);
        EXPECT_EQ(io::DocumentsFolder(), expected);
    }
}

} // namespace
