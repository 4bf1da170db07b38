#pragma once
// Whole numbers as every text of ours writes them (language files, layouts, dates): optional
// blanks and sign, then decimal digits, "$" and hexadecimal digits or "%" and binary digits.
#include <string_view>

// Reading stops at the first stranger; no digits reads as 0. An over-long number wraps like
// the 32-bit integer it is stored in.
int ParseIntText(std::string_view text);
