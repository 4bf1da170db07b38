#pragma once
// The car list and the colour list are 8-bit text: lines end at LF or NUL, CR bytes are dropped
// wherever they stand, and a line whose first character is ";" is a remark.
#include <string>
#include <string_view>
#include <vector>

// The data lines of a file (remarks left out); empty when the file cannot be read.
std::vector<std::string> ReadCarListLines(const std::string &path);
std::vector<std::string> SplitCarListText(std::string_view text);

// The longest decimal number at the start of the field after leading blanks (an exponent
// allowed); 0 without one.
double ReadDecimalField(std::string_view field);
// An optional sign and the digits at the start of the field after leading blanks; 0 without.
int ReadWholeField(std::string_view field);

// One line of the car list: fields 1 to 5 each end at the next comma (empty when none is left),
// field 6 is everything after the fifth comma.
struct CarListLine {
    std::string name;
    double handling = 0;
    double accel = 0;
    double topspeed = 0;
    int handlex = 0;
    int handley = 0;
};
CarListLine ParseCarListLine(std::string_view line);
