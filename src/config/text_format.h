#pragma once
// Short texts made from numbers: lap and race times, laps down, decimal figures, tyre names,
// dates and colours. Several of them are stored or compared elsewhere (race report, lap-record
// text, leaderboard), so their exact characters matter.
#include <string>
#include <string_view>

// "mm:ss:mmm" (minutes keep all their digits), or with short set "ss:hh" (hundredths, cut);
// lapsDown 1 gives "+1 Lap", more "+n Laps", in the current language.
std::string GetStringTime(int time, int shortForm, int lapsDown);
// The "%#.9g" text of the value cut after `decimals` digits behind the point, never rounded.
std::string GetFloatAsString(float value, int decimals);
// 0 Soft, 1 Hard, 2 Wet ("S", "H", "W" when initial is 1); "" for any other type.
std::string GetStringTyre(int tyreType, int initial);
// "5 March 1989" for a Julian Day Number, the month name in the current language.
std::string GetDateString(int julianDay);
// Six hexadecimal digits into red, green and blue; a text of another length changes nothing.
int HexColour(std::string_view text, int &red, int &green, int &blue);
// Sets the drawing colour from the text, black when it is not six characters long.
int SetHexColour(std::string_view text);
