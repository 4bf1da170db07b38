#pragma once
// Text that came from outside (a file, a peer) before it is shown or logged: a damaged replay's
// track name must not spill control codes or broken bytes onto the screen or into the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace sys {

// The longest outside name shown whole; anything longer is cut and ends in "...".
inline constexpr std::size_t kShownTextLength = 64;

// text with every control character (below 32, 127, 128 to 159) and every byte that is no
// part of a well-formed UTF-8 character replaced by '?', cut after maxChars characters.
std::string PrintableText(std::string_view text, std::size_t maxChars = kShownTextLength);
// The same without the cut, for log lines that hold long paths.
std::string PrintableLine(std::string_view text);

} // namespace sys
