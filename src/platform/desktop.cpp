/*
 * Shows messages, opens web addresses and restarts the program, with the title and two replaceable
 * hooks kept in function-local statics. A message goes to standard error first, then to the
 * installed notifier, or else to SDL's box with the game's own window as the fallback. A URL must
 * pass the scheme and character check before the installed launcher or xdg-open sees it. Processes
 * started for URLs are remembered and reaped when the next one is started.
 */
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
    // waitpid with WNOHANG returns 0 for a child that is still running, which keeps its pid in the
    // list. ECHILD means there is no such child left to wait for, so that pid is dropped too.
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
    // The argument array needs writable strings, hence the local copies. The URL travels as one
    // argument, so characters such as & or ; have no special meaning on the way.
    char *argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Success means the process was started; whether a browser then opened is not known here.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        LogLine("Cannot start xdg-open for " + url);
        return false;
    }
    Children().push_back(pid);
    return true;
}

// Only the text is lowered, and only its ASCII letters, so the prefix must be given in lower case.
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

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte é counts once.
size_t Utf8Chars(std::string_view text) {
    size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}

// The byte length of the first `chars` characters of text.
size_t Utf8Prefix(std::string_view text, size_t chars) {
    size_t at = 0;
    for (size_t n = 0; at < text.size(); ++at) {
        // Stops at the first byte of the character after the last wanted one, so a cut falls
        // between characters: two characters of "aéb" give 3 bytes.
        if ((static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u && n++ == chars)
            break;
    }
    return at;
}

} // namespace

std::string WrapText(std::string_view text, size_t columns) {
    if (columns == 0)
        return std::string(text);
    std::string out;
    size_t lineChars = 0;
    const auto newLine = [&] {
        out += '\n';
        lineChars = 0;
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            newLine();
            ++at;
            continue;
        }
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        std::string_view word = text.substr(at, end - at);
        size_t wordChars = Utf8Chars(word);
        // The 1 is the blank that would join the word to the line: with 10 columns, "hello" and
        // "world" need 5 + 1 + 5 = 11 and are split.
        if (lineChars > 0 && lineChars + 1 + wordChars > columns)
            newLine();
        else if (lineChars > 0) {
            out += ' ';
            ++lineChars;
        }
        // A word longer than a line fills lines of its own.
        while (lineChars + wordChars > columns) {
            // The line is empty whenever this loop runs, because a word that fits after others
            // never enters it. Each cut therefore takes a full line and the loop ends: 25
            // characters at 10 columns become 10, 10 and 5.
            const size_t cut = Utf8Prefix(word, columns - lineChars);
            out.append(word.substr(0, cut));
            word.remove_prefix(cut);
            wordChars = Utf8Chars(word);
            newLine();
        }
        out.append(word);
        lineChars += wordChars;
        at = end;
    }
    return out;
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
    // Short lines for the system's box, which neither wraps nor grows to fit; the game's own
    // window wraps to its width by itself.
    constexpr size_t kBoxColumns = 60;
    // SDL returns 0 when its box was shown, which skips the second window; that one is given the
    // unwrapped message.
    if (SDL_ShowSimpleMessageBox(flags, AppTitle().c_str(), WrapText(message, kBoxColumns).c_str(), nullptr) != 0 &&
        !ShowOwnNotifyWindow(AppTitle(), message, serious)) {
        LogLine("No window could show: " + message);
    }
}

bool IsBrowsableURL(std::string_view url) {
    if (!StartsWithIgnoringCase(url, "http://") && !StartsWithIgnoringCase(url, "https://")) {
        return false;
    }
    for (const char c : url) {
        // Unsigned, so that the bytes of non-ASCII characters compare above 0x7F and pass instead
        // of turning negative and being refused as control characters.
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
    // Checked ahead of the hook, so a replaced launcher receives the same URLs xdg-open would.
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
    // execv discards this process's memory, and with it any output still buffered.
    std::fflush(nullptr);
    // Open files, sockets and database locks must not survive into the new copy.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    std::string argv0 = exe;
    // The new copy gets its own path and no other arguments.
    char *argv[] = {argv0.data(), nullptr};
    execv(exe.c_str(), argv);
    // Reached only when execv failed, since on success it does not return; the program then
    // carries on.
    LogLine("Cannot restart " + exe);
}

} // namespace sys
