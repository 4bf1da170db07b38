/*
 * Finds bytes built into the executable by walking a table up to its null name; FindResource and
 * ResourceNames apply the table functions to the built-in one.
 */
#include "platform/resources.h"

#include <unordered_set>

namespace io {

ResourceBytes FindResourceIn(const EmbeddedResource *table, std::string_view name) {
    if (!table) {
        return {};
    }
    // A few dozen entries: a scan costs nothing next to what the caller does with the bytes.
    for (const EmbeddedResource *r = table; r->name; ++r) {
        if (name == r->name) {
            // An entry with no bytes still counts as found, so an empty resource can be told from
            // a missing one.
            const size_t size = r->end > r->begin ? static_cast<size_t>(r->end - r->begin) : 0;
            return {std::span<const unsigned char>(r->begin, size), true};
        }
    }
    return {};
}

std::vector<std::string> ResourceNamesIn(const EmbeddedResource *table) {
    std::vector<std::string> names;
    if (!table) {
        return names;
    }
    // Holds views of the table's own names; the result keeps the order of first appearance.
    std::unordered_set<std::string_view> seen;
    for (const EmbeddedResource *r = table; r->name; ++r) {
        if (seen.insert(r->name).second) {
            names.emplace_back(r->name);
        }
    }
    return names;
}

ResourceBytes FindResource(std::string_view name) {
    return FindResourceIn(kEmbeddedResources, name);
}

bool ResourceExists(std::string_view name) {
    return FindResource(name).found;
}

std::vector<std::string> ResourceNames() {
    return ResourceNamesIn(kEmbeddedResources);
}

std::string_view IncbinName(std::string_view url) {
    // substr cuts at the end of the url, so one shorter than the prefix just fails to match.
    if (url.substr(0, kIncbinPrefix.size()) != kIncbinPrefix) {
        return {};
    }
    return url.substr(kIncbinPrefix.size());
}

} // namespace io
