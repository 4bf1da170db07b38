#pragma once
// Reading one key at a time from the key=value tuning and settings files. Every call opens the
// file read-only, scans it whole and closes it: nothing is cached, so an edit on disk counts at
// the next read.
#include <string>
#include <string_view>

// A number in min..max. A key missing from a file that opened comes from the file's built-in
// copy ("incbin::Inc/" + its path below its folder root), else reads 0, clamped. A file that
// cannot be opened gives the middle of the range, unclamped, with two exceptions: a file the
// chosen mod lacks reads as the install folder's, and the user's settings file falls back to
// its built-in copy, which holds the defaults that a missing or unreadable file stands for.
float LoadVariable(std::string_view file, std::string_view key, float min, float max);
// The value in lower case, or "" when the key or the file is missing (a mod's missing file and
// the settings file fall back as above).
std::string LoadVariableString(std::string_view file, std::string_view key);

void ValidateMinMax(int &value, int min, int max);
// A NaN becomes min.
void ValidateMinMaxFloat(float &value, float min, float max);

// The value as the game writes floats in its traces, files and SQL: nine significant digits
// ("%#.9g"), with "." as the decimal point whatever the locale.
std::string FloatToText(double value);
