/*
 * Keeps translated texts and their numbers, filed by tag and then by language code. LoadFromKXT
 * parses a language file and passes each translation to addText, which creates or extends the
 * tag's entry in textMap and notes the code in langMap. A lookup finds the tag first, then tries
 * the code asked for and falls back to defaultLocale. The maps and both codes are static, so files
 * loaded one after another build up a single set of texts.
 */
#include "locale/locale.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "locale/int_text.h"
#include "locale/xml_doc.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/stream.h"

std::map<std::string, TLocalizedText, std::less<>> TLocale::textMap;
std::string TLocale::defaultLocale = "en";
std::string TLocale::currentLocale = "en";
// "en" is listed from the start, before a file has announced it.
std::map<std::string, std::string, std::less<>> TLocale::langMap = TLocale::initLanguages();

TLocalizedText TLocalizedText::create(std::string_view tag, std::string_view text, std::string_view code, int value) {
    TLocalizedText entry;
    entry.tag = tag;
    entry.addLocale(text, code, value);
    return entry;
}

// A second text for the same code replaces the first, number included, so a file loaded later can
// override an earlier one.
void TLocalizedText::addLocale(std::string_view text, std::string_view code, int value) {
    auto it = locales.find(code);
    if (it == locales.end()) {
        locales.emplace(std::string(code), TLocalePart::Create(text, value));
    } else {
        it->second = TLocalePart::Create(text, value);
    }
}

// Asked for "de" with "en" as default, this gives the German part, else the English one, else
// null. The pointer leads into the locales map and holds until that entry is removed.
const TLocalePart *TLocalizedText::find(std::string_view code) const {
    if (auto it = locales.find(code); it != locales.end()) {
        return &it->second;
    }
    // The default code was the one just tried, so there is nothing left to fall back on.
    if (code == TLocale::defaultLocale) {
        return nullptr;
    }
    auto it = locales.find(TLocale::defaultLocale);
    return it == locales.end() ? nullptr : &it->second;
}

std::string TLocalizedText::getText(std::string_view code) const {
    const TLocalePart *part = find(code);
    // A text found in neither language shows as its tag, such as "@Speed", which makes the gap
    // visible on screen.
    return part ? part->text : "@" + tag;
}

int TLocalizedText::getValue(std::string_view code) const {
    const TLocalePart *part = find(code);
    // 0 also stands for "not found", so a caller cannot tell it from a stored 0.
    return part ? part->value : 0;
}

int ParseLocaleValue(std::string_view text) {
    return ParseIntText(text);
}

void TLocale::LoadFromKXT(std::string_view path) {
    const std::string_view resource = io::IncbinName(path);
    // An empty resource name marks an ordinary path, which is looked for on disk; otherwise the
    // built-in resources are asked.
    const bool present = resource.empty() ? io::FileType(path) == io::FILETYPE_FILE : io::ResourceExists(resource);
    std::vector<unsigned char> bytes;
    if (!present || !io::LoadBytes(path, bytes)) {
        const std::string message = "kxt file '" + std::string(path) + "' not found";
        sys::LogLine(message);
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
        // A file that cannot be read ends the program, whereas malformed XML below is only logged
        // and leaves the texts loaded so far in place.
        std::exit(-1);
    }
    const std::string name(path);
    locale_xml::DocPtr doc = locale_xml::ParseDocument(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()), name.c_str());
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) {
        sys::LogLine("Language file '" + name + "' is not well-formed XML; no texts loaded from it");
        return;
    }
    // This has to come before the tags are read: a translation without a "lang" is filed under
    // defaultLocale. It also switches the current language, so a file that names a default
    // overrides a language chosen before it was loaded.
    if (std::string code = locale_xml::Attribute(root, "default"); !code.empty()) {
        defaultLocale = code;
        currentLocale = code;
    }
    for (const xmlNode *tag = root->children; tag; tag = tag->next) {
        if (!locale_xml::IsElement(tag, "tag")) {
            continue;
        }
        const std::string tagName = locale_xml::Attribute(tag, "name");
        for (const xmlNode *trans = tag->children; trans; trans = trans->next) {
            if (locale_xml::IsElement(trans, "trans")) {
                addText(tagName, locale_xml::Content(trans), locale_xml::Attribute(trans, "lang"),
                        locale_xml::Attribute(trans, "value"));
            }
        }
    }
}

void TLocale::addText(std::string_view tag, std::string_view text, std::string_view code, std::string_view valueText) {
    const int value = valueText.empty() ? 0 : ParseLocaleValue(valueText);
    // Copied into a string of its own, as code may be empty and the default code then takes its
    // place.
    const std::string used(code.empty() ? std::string_view(defaultLocale) : code);
    if (auto it = textMap.find(tag); it != textMap.end()) {
        it->second.addLocale(text, used, value);
    } else {
        textMap.emplace(std::string(tag), TLocalizedText::create(tag, text, used, value));
    }
    // A text filed under the default code for want of its own does not announce that code.
    if (!code.empty()) {
        addLanguage(code);
    }
}

std::string TLocale::getText(std::string_view tag, std::string_view code) {
    auto it = textMap.find(tag);
    if (it == textMap.end()) {
        return "@" + std::string(tag);
    }
    // An empty code means the current language. The fallback to the default one happens inside the
    // entry.
    return it->second.getText(code.empty() ? std::string_view(currentLocale) : code);
}

int TLocale::getValue(std::string_view tag, std::string_view code) {
    auto it = textMap.find(tag);
    if (it == textMap.end()) {
        return 0;
    }
    return it->second.getValue(code.empty() ? std::string_view(currentLocale) : code);
}

std::map<std::string, std::string, std::less<>> TLocale::initLanguages() {
    return {{"en", "en"}};
}

void TLocale::addLanguage(std::string_view code) {
    // The first mention of a code adds it; repeats from later translations change nothing.
    if (langMap.find(code) == langMap.end()) {
        langMap.emplace(std::string(code), std::string(code));
    }
}

std::vector<std::string> TLocale::getLocales() {
    std::vector<std::string> codes;
    codes.reserve(langMap.size());
    // Map order makes the codes ascending. Key and value are the same code, so the value is not
    // needed.
    for (const auto &[code, same] : langMap) {
        codes.push_back(code);
    }
    return codes;
}

void LoadLocaleFile(std::string_view path) {
    TLocale::LoadFromKXT(path);
}

std::string GetLocaleText(std::string_view tag, std::string_view code) {
    return TLocale::getText(tag, code);
}

int GetLocaleValue(std::string_view tag, std::string_view code) {
    return TLocale::getValue(tag, code);
}

void AddLocaleText(std::string_view tag, std::string_view text, std::string_view code, int value) {
    // The number travels as text because addText takes it in the form the files have it; -3
    // becomes "-3" and is parsed back to -3.
    TLocale::addText(tag, text, code, std::to_string(value));
}

void SetCurrentLocale(std::string_view code) {
    TLocale::SetCurrentLocale(code);
}

std::string GetCurrentLocale() {
    return TLocale::GetCurrentLocale();
}

void SetDefaultLocale(std::string_view code) {
    TLocale::SetDefaultLocale(code);
}

std::string GetDefaultLocale() {
    return TLocale::GetDefaultLocale();
}

std::vector<std::string> GetAvailableLocales() {
    return TLocale::getLocales();
}

// Returns to the state at program start. Until a language file is loaded again, lookups give "@"
// and the tag for texts and 0 for values.
void ResetLocaleState() {
    TLocale::textMap.clear();
    TLocale::defaultLocale = "en";
    TLocale::currentLocale = "en";
    TLocale::langMap = TLocale::initLanguages();
}
