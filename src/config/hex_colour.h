#pragma once
// A colour written as six hexadecimal digits ("FF8000"), as the tuning files and the particles'
// surfaces give them; read without drawing anything, so model code can use it.
#include <string_view>

// Six hexadecimal digits into red, green and blue; a text of another length changes nothing.
int HexColour(std::string_view text, int &red, int &green, int &blue);
