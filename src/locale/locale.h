#pragma once
// The program-wide text table: every visible text is looked up by its tag in the language
// files loaded at start-up. Texts are UTF-8; tags and language codes compare exactly.
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One language's text of one tag.
struct TLocalePart {
    std::string text;
    int value = 0;

    static TLocalePart Create(std::string_view text, int value) { return {std::string(text), value}; }
};

// One tag with its text per language code.
class TLocalizedText {
public:
    std::string tag;
    std::map<std::string, TLocalePart, std::less<>> locales;

    static TLocalizedText create(std::string_view tag, std::string_view text, std::string_view code, int value);
    void addLocale(std::string_view text, std::string_view code, int value);
    // The code's text, else the default language's, else "@" and the tag.
    std::string getText(std::string_view code) const;
    // The value stored beside the text getText would answer; 0 where it answers "@".
    int getValue(std::string_view code) const;

private:
    const TLocalePart *find(std::string_view code) const;
};

class TLocale {
public:
    static std::map<std::string, TLocalizedText, std::less<>> textMap;
    static std::string defaultLocale;
    static std::string currentLocale;
    // Used as a set: the codes the loaded texts offer, "en" from the start.
    static std::map<std::string, std::string, std::less<>> langMap;

    // A missing file ends the program (there is nothing to show without texts); a file that
    // is not well-formed is logged and adds nothing.
    static void LoadFromKXT(std::string_view path);
    static void addText(std::string_view tag, std::string_view text, std::string_view code, std::string_view valueText);
    static std::string getText(std::string_view tag, std::string_view code);
    static int getValue(std::string_view tag, std::string_view code);
    static void SetDefaultLocale(std::string_view code) { defaultLocale = code; }
    static const std::string &GetDefaultLocale() { return defaultLocale; }
    static void SetCurrentLocale(std::string_view code) { currentLocale = code; }
    static const std::string &GetCurrentLocale() { return currentLocale; }
    static std::map<std::string, std::string, std::less<>> initLanguages();
    static void addLanguage(std::string_view code);
    static std::vector<std::string> getLocales();
};

// Integer text as the language files write it: optional blanks and sign, then decimal digits,
// "$" and hexadecimal digits or "%" and binary digits; reading stops at the first stranger.
int ParseLocaleValue(std::string_view text);

void LoadLocaleFile(std::string_view path);
// An empty code means the current language.
std::string GetLocaleText(std::string_view tag, std::string_view code = "");
int GetLocaleValue(std::string_view tag, std::string_view code = "");
void AddLocaleText(std::string_view tag, std::string_view text, std::string_view code, int value);
void SetCurrentLocale(std::string_view code);
std::string GetCurrentLocale();
void SetDefaultLocale(std::string_view code);
std::string GetDefaultLocale();
// Codes with a text in the loaded files, ascending, each once; always holds "en".
std::vector<std::string> GetAvailableLocales();

// No texts loaded, English as the default and current language, only "en" offered: the
// state at program start.
void ResetLocaleState();
