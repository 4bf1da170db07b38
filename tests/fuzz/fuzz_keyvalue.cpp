// key=value settings: the first line of the input is the key looked up in the rest, and the
// value found is read as a number, as the settings readers do.
#include <string_view>

#include "config/key_value_file.h"
#include "fuzz_target.h"

KV_FUZZ_TARGET(fuzz_keyvalue) {
    const std::string_view all(reinterpret_cast<const char *>(data), size);
    const size_t end = all.find('\n');
    const std::string_view key = end == std::string_view::npos ? all : all.substr(0, end);
    const std::string_view content = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    const kv::KeyLookup found = kv::LookUpKeyIn(content, key);
    kv::ParseNumber(found.value);
    kv::ParseNumber(key);
    kv::Lower(key);
    return 0;
}
