#pragma once
// Bitmap fonts index their glyphs by UTF-16 code unit, while the game's texts are UTF-8.
#include <string>
#include <string_view>

namespace bitmapfont {

// Malformed sequences become U+FFFD, one per offending byte; characters beyond the basic
// plane become surrogate pairs.
std::u16string Utf8ToUnits(std::string_view utf8);
// The same into `out`, replacing what it held and keeping its room: a text drawn every frame
// converts without allocating once the buffer has grown to its length.
void Utf8ToUnits(std::string_view utf8, std::u16string &out);

} // namespace bitmapfont
