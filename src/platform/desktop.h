#pragma once
// Small services of the desktop: the application title, a modal notify box and the browser.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sys {

void SetAppTitle(std::string title);
const std::string &AppTitle();

// A modal box with one OK button; serious selects the error style. The text also goes to
// standard error. When the system's box cannot open, the game's own window shows it.
void Notify(std::string_view text, bool serious = false);
// Tests replace what shows the box; passing nullptr restores the boxes.
using Notifier = std::function<void(const std::string &text, bool serious)>;
void SetNotifier(Notifier notifier);
// The text broken into lines of at most `columns` characters: at blanks where it can, inside a
// word (a long path) where it must; line feeds of the text stay. The system's box draws each
// line as it comes and, centred, cuts off both ends of a line wider than the screen.
std::string WrapText(std::string_view text, size_t columns);

// Opens an http or https URL in the user's browser through xdg-open, started without a shell.
// Any other scheme is refused (returns false).
bool OpenURL(std::string_view url);
// Whether OpenURL would pass the URL on: an http or https scheme (any case) and no control
// characters or blanks.
bool IsBrowsableURL(std::string_view url);
// Tests replace what starts the browser; passing nullptr restores xdg-open.
using URLLauncher = std::function<bool(const std::string &url)>;
void SetURLLauncher(URLLauncher launcher);

// Replaces the running program with a fresh copy of itself (used after a language change).
void RestartSelf();

} // namespace sys
