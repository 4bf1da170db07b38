#pragma once
// Small services of the desktop: the application title, a modal notify box and the browser.
#include <string>
#include <string_view>

namespace sys {

void SetAppTitle(std::string title);
const std::string& AppTitle();

// A modal box with one OK button; serious selects the error style. Falls back to standard
// error when no display can show it.
void Notify(std::string_view text, bool serious = false);

// Opens an http or https URL in the user's browser through xdg-open, started without a shell.
// Any other scheme is refused (returns false).
bool OpenURL(std::string_view url);

// Replaces the running program with a fresh copy of itself (used after a language change).
void RestartSelf();

} // namespace sys
