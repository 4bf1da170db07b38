/*
 * Gives a test its own folder on disk and its own environment, both undone by destructors.
 * TempFolder creates a unique root, resolves relative names against it and deletes the tree at the
 * end. ScopedEnv swaps one variable and puts it back, and ScopedHome combines the two so that the
 * home folder is a temporary one.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace kvtest {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    std::string pattern = (base / "korvane_test_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    root_ = pattern;
}

TempFolder::~TempFolder() {
    // Tests may leave read-only folders behind; give write access back so everything goes.
    std::error_code ec;
    // Each folder gets its access back before the increment that descends into it. The error_code
    // forms keep the destructor from throwing.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // is_directory follows links, and so would the permission change, so links are left out to
        // keep folders outside the tree untouched.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    // The iterator visits only what lies below the root, so the root needs its own call.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

std::string TempFolder::Path(std::string_view relative) const {
    std::string p = root_;
    p += '/';
    p += relative;
    return p;
}

std::string TempFolder::Write(std::string_view relative, std::string_view content) const {
    const std::string p = Path(relative);
    std::error_code ec;
    // The error is not checked here: without the parent folder the stream fails to open, and the
    // test below throws.
    fs::create_directories(fs::path(p).parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + p);
    }
    return p;
}

std::string TempFolder::MakeDir(std::string_view relative) const {
    const std::string p = Path(relative);
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) {
        throw std::runtime_error("cannot create " + p);
    }
    return p;
}

// A file that cannot be opened gives nullopt, while an empty one gives an empty string.
std::optional<std::string> TempFolder::Read(std::string_view relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char *old = std::getenv(name_.c_str())) {
        // Copied, because changing the variable may invalidate the pointer getenv returned.
        previous_ = old;
    }
    if (value) {
        setenv(name_.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

ScopedEnv::~ScopedEnv() {
    if (previous_) {
        setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

// With XDG_CONFIG_HOME unset, programs following that convention fall back to .config under HOME,
// which is the temporary folder.
ScopedHome::ScopedHome() : home_("HOME", folder_.Root()), xdg_("XDG_CONFIG_HOME", std::nullopt) {}

} // namespace kvtest
