#pragma once
// Texts are UTF-8; caret positions and lengths of edited texts count characters (code points).
#include <string>

size_t zel_Utf8Length(const std::string &text);
// Byte offset of character index n (clamped to the end).
size_t zel_Utf8Offset(const std::string &text, size_t n);
std::string zel_Utf8Prefix(const std::string &text, size_t n);
void zel_AppendUtf8(std::string &out, char32_t code);
