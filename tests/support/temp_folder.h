#pragma once
// Test helpers for anything that touches the disk or the user's folders.
//
//   kvtest::TempFolder dir;                  // fresh folder under $TMPDIR (else /tmp), removed with all in it
//   std::string p = dir.Path("a/b.txt");     // dir.Root() + "/a/b.txt"
//   dir.Write("a/b.txt", "text");            // creates the parent folders
//
//   kvtest::ScopedHome home;                 // HOME -> a fresh temporary folder, XDG_CONFIG_HOME unset
//   home.Root()                              // the folder HOME points at
//
//   kvtest::ScopedEnv env("NAME", "value");  // or ScopedEnv("NAME", std::nullopt) to unset
//
// Every helper restores what it changed when it goes out of scope.
#include <optional>
#include <string>
#include <string_view>

namespace kvtest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // The folder itself, without a trailing "/".
    const std::string &Root() const { return root_; }
    // Root() + "/" + relative.
    std::string Path(std::string_view relative) const;
    // Writes a file below the folder, creating its parent folders; returns its full path.
    std::string Write(std::string_view relative, std::string_view content) const;
    // Creates a folder (and its parents) below the folder; returns its full path.
    std::string MakeDir(std::string_view relative) const;
    // The content of a file below the folder, or std::nullopt when it cannot be read.
    std::optional<std::string> Read(std::string_view relative) const;

private:
    std::string root_;
};

// Sets (or unsets, with std::nullopt) one environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Points HOME at a fresh temporary folder and unsets XDG_CONFIG_HOME, so the documents folder
// and everything below it live in the temporary folder.
class ScopedHome {
public:
    ScopedHome();
    const std::string &Root() const { return folder_.Root(); }
    std::string Path(std::string_view relative) const { return folder_.Path(relative); }
    const TempFolder &Folder() const { return folder_; }

private:
    TempFolder folder_;
    ScopedEnv home_;
    ScopedEnv xdg_;
};

} // namespace kvtest
