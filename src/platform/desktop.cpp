#include "platform/desktop.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <linux/close_range.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/notify_window.h"

extern char **environ;

namespace sys {

namespace {

std::string &Title() {
    static std::string title;
    return title;
}

Notifier &TheNotifier() {
    static Notifier notifier;
    return notifier;
}

URLLauncher &Launcher() {
    static URLLauncher launcher;
    return launcher;
}

// Browsers started by xdg-open may keep running long after it; their pids are reaped
// without waiting whenever another URL is opened.
std::vector<pid_t> &Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinishedChildren() {
    std::vector<pid_t> &children = Children();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

bool StartXdgOpen(const std::string &url) {
    ReapFinishedChildren();
    std::string program = "xdg-open";
    std::string argument = url;
    char *argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        LogLine("Cannot start xdg-open for " + url);
        return false;
    }
    Children().push_back(pid);
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

void SetAppTitle(std::string title) {
    Title() = std::move(title);
}

const std::string &AppTitle() {
    return Title();
}

void SetNotifier(Notifier notifier) {
    TheNotifier() = std::move(notifier);
}

void Notify(std::string_view text, bool serious) {
    const std::string message(text);
    // Standard error always gets it: whoever started the game from a terminal or a script
    // sees why it stopped even when no box can be shown.
    std::fprintf(stderr, "%s: %s\n", AppTitle().c_str(), message.c_str());
    std::fflush(stderr);
    if (const Notifier &notifier = TheNotifier()) {
        notifier(message, serious);
        return;
    }
    const Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, AppTitle().c_str(), message.c_str(), nullptr) != 0 &&
        !ShowOwnNotifyWindow(AppTitle(), message, serious)) {
        LogLine("No window could show: " + message);
    }
}

bool IsBrowsableURL(std::string_view url) {
    if (!StartsWithIgnoringCase(url, "http://") && !StartsWithIgnoringCase(url, "https://")) {
        return false;
    }
    for (const char c : url) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

void SetURLLauncher(URLLauncher launcher) {
    Launcher() = std::move(launcher);
}

bool OpenURL(std::string_view url) {
    if (!IsBrowsableURL(url)) {
        LogLine("Refused to open URL: " + std::string(url));
        return false;
    }
    const std::string text(url);
    if (const URLLauncher &launcher = Launcher()) {
        return launcher(text);
    }
    return StartXdgOpen(text);
}

void RestartSelf() {
    const std::string exe = io::ExecutablePath();
    if (exe.empty()) {
        LogLine("Cannot restart: the executable's path is unknown");
        return;
    }
    std::fflush(nullptr);
    // Open files, sockets and database locks must not survive into the new copy.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    std::string argv0 = exe;
    char *argv[] = {argv0.data(), nullptr};
    execv(exe.c_str(), argv);
    LogLine("Cannot restart " + exe);
}

} // namespace sys
