/*
 * Finds language names by code in a map built from an XML resource. The first call of languages()
 * runs loadLanguages, and later lookups share the result. If the resource is missing or malformed
 * the map is empty and stays so for the run, and GetLanguage then hands back the code it was
 * given.
 */
#include "locale/languages.h"

#include "locale/xml_doc.h"
#include "platform/log.h"
#include "platform/stream.h"

const std::map<std::string, TLanguage, std::less<>> &TLanguages::languages() {
    // Initialised when control first passes here, and once only even with several threads.
    static const std::map<std::string, TLanguage, std::less<>> list = loadLanguages();
    return list;
}

std::map<std::string, TLanguage, std::less<>> TLanguages::loadLanguages() {
    std::map<std::string, TLanguage, std::less<>> list;
    std::vector<unsigned char> bytes;
    if (!io::LoadBytes(kLanguagesResource, bytes)) {
        sys::LogLine("Built-in language list is missing");
        return list;
    }
    locale_xml::DocPtr doc = locale_xml::ParseDocument(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()), "languages.xml");
    // The nodes belong to doc, so it has to outlive the loop; the entries copy their strings and
    // do not depend on it.
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) {
        sys::LogLine("Built-in language list is not well-formed XML");
        return list;
    }
    for (const xmlNode *node = root->children; node; node = node->next) {
        if (!locale_xml::IsElement(node, "lang")) {
            continue;
        }
        TLanguage entry = TLanguage::Create(locale_xml::Attribute(node, "iso"), locale_xml::Attribute(node, "language"),
                                            locale_xml::Attribute(node, "native"));
        // A code listed twice keeps its last entry.
        list.insert_or_assign(entry.iso, std::move(entry));
    }
    return list;
}

std::string TLanguages::GetLanguage(std::string_view code, int native) {
    const auto &list = languages();
    auto it = list.find(code);
    if (it == list.end()) {
        return std::string(code);
    }
    return native != 0 ? it->second.getNative() : it->second.language;
}

std::vector<std::string> TLanguages::getLocales() {
    std::vector<std::string> codes;
    for (const auto &[code, entry] : languages()) {
        codes.push_back(code);
    }
    return codes;
}

std::string GetLanguage(std::string_view code, int native) {
    return TLanguages::GetLanguage(code, native);
}

std::vector<std::string> GetSystemLocales() {
    return TLanguages::getLocales();
}
