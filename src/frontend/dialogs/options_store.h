#pragma once
// The player's options kept between runs: outside a career in "Settings/Options.ini" of the
// user folder, inside one in row 1 of the career database's table "options"; gQuickRace
// chooses. Loading checks every value a race relies on, so a damaged store never leaves the
// car undrivable.
#include <string>
#include <string_view>

// The options file's nineteen CR LF lines from the current option globals.
std::string FormatOptionsFile();
// The option globals from an options file's text: integers and floats as the lines hold them,
// missing or empty lines and control codes no input produces on their defaults (the values
// before any load), a volume that is not a finite number on 0.
void ParseOptionsFile(std::string_view text);

// Reads the current store into the option globals; a missing options file is written from the
// globals instead. Then, without a joystick, joystick bindings fall back to the keyboard, and
// the effects channel takes the effects volume. Returns 0.
int LoadOptions();
// Writes the option globals into the current store: the file through a temporary file renamed
// over it, the career row in one transaction. Returns 0, or the SQLite code with which the
// career's save refused the set (another program's lock, a failed write): the save keeps the
// options it held, and the player has been told so. A file that cannot be written is only
// logged, and returns 0.
int SaveOptions();
