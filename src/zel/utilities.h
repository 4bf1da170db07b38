#pragma once
// Small helpers of the toolkit: colour texts, splitting texts, array helpers.
#include <array>
#include <string>
#include <vector>

// Only a text of exactly six characters changes the three values.
void zel_HexColour(const std::string &text, int &red, int &green, int &blue);
std::string zel_ColourToHex(const std::array<int, 3> &colour);
void zel_SetHexColour(const std::string &text);
void zel_SetHexClsColour(const std::string &text);
// Always one more piece than the text has separators.
std::vector<std::string> zel_SplitString(const std::string &text, char separator);
int RemoveArrayElement(std::vector<int> &array, int index);
void RemoveArrayElementStr(std::vector<std::string> &array, int index);
int RemoveRandomElement(std::vector<int> &array);
int zel_RandomElement(const std::vector<int> &weights, int total);
int zel_LineIntersection(float &ix, float &iy, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4);
int zel_SelectString(const std::vector<std::string> &array, const std::string &text);
int zel_ArrayContainsInt(const std::vector<int> &array, int value);
void zel_SwapInts(int &a, int &b);
std::string zel_Format_Float(float value, int digits);
void zel_AddElement(std::vector<int> &array, int value);
void zel_AddArray(std::vector<int> &array, const std::vector<int> &other);
// Appends the other list's entries in order, skipping empty ones.
template <class List> void zel_AddList(List &list, const List &other) {
    for (const auto &entry : other)
        if (entry)
            list.push_back(entry);
}
// The first entry, or an empty one for an empty list.
template <class List> typename List::value_type zel_ListFirst(const List &list) {
    return list.empty() ? typename List::value_type{} : list.front();
}

// Lower-case copy (ASCII), for the toolkit's case-blind name lookups.
std::string zel_Lower(const std::string &text);
bool zel_SameName(const std::string &a, const std::string &b);
