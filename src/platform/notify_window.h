#pragma once
// The game's own message window: used when the system's message box cannot open (an X server
// without the core fonts SDL's box needs, say), so a message the player must read still
// reaches the screen.
#include <string_view>

#include "platform/pixmap.h"

namespace sys {

// Shows the text in a small window with an OK button until the player closes it (OK, Enter,
// Escape, Space or the window's close button). False when no window could open.
bool ShowOwnNotifyWindow(std::string_view title, std::string_view text, bool serious);
// The window's picture as it would show the text: as wide as the window, as tall as the lines
// wrapped to its width need. Null when no font could be opened.
gfx::PixmapRef PaintNotifyWindow(std::string_view text, bool serious);

} // namespace sys
