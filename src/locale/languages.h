#pragma once
// The built-in list of language codes with their English and native names, read from the
// resource "languages.xml" the first time it is asked for.
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct TLanguage {
    std::string iso;
    std::string language; // English name
    std::string native;   // name in the language itself; may be empty

    static TLanguage Create(std::string_view iso, std::string_view language, std::string_view native) {
        return {std::string(iso), std::string(language), std::string(native)};
    }
    const std::string &getNative() const { return native.empty() ? language : native; }
};

class TLanguages {
public:
    static const std::map<std::string, TLanguage, std::less<>> &languages();
    static std::map<std::string, TLanguage, std::less<>> loadLanguages();
    static std::string GetLanguage(std::string_view code, int native);
    static std::vector<std::string> getLocales();
};

inline constexpr std::string_view kLanguagesResource = "incbin::Inc/languages.xml";

// The name of a language: native (or English where the list has no native name) when the flag
// is not 0, else English. A code the list lacks is shown as the code itself.
std::string GetLanguage(std::string_view code, int native);
// Every code of the built-in list, ascending.
std::vector<std::string> GetSystemLocales();
