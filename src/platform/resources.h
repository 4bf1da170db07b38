#pragma once
// Built-in resources: files of data/Inc embedded into the executable at build time and found
// by their exact, case-sensitive name "Inc/<path>". Streams reach them as "incbin::Inc/<path>".
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace io {

struct EmbeddedResource {
    const char *name;
    const unsigned char *begin;
    const unsigned char *end;
};

// Generated table, closed by an entry whose name is null.
extern const EmbeddedResource kEmbeddedResources[];

inline constexpr std::string_view kIncbinPrefix = "incbin::";

// The bytes of a built-in resource; an empty span with found=false when there is none.
struct ResourceBytes {
    std::span<const unsigned char> bytes;
    bool found = false;
};
ResourceBytes FindResource(std::string_view name);
bool ResourceExists(std::string_view name);
std::vector<std::string> ResourceNames();

// The same lookups over any table closed by a null name (the first entry of a name wins).
ResourceBytes FindResourceIn(const EmbeddedResource *table, std::string_view name);
std::vector<std::string> ResourceNamesIn(const EmbeddedResource *table);

// "incbin::Inc/x" -> "Inc/x"; anything else -> empty.
std::string_view IncbinName(std::string_view url);

} // namespace io
