/*
 * Wraps libxml2 for the language files: ParseDocument builds an owned tree, and the other
 * functions query its nodes, copying any string libxml2 allocates before freeing it.
 */
#include "locale/xml_doc.h"

#include <climits>
#include <cstring>

namespace locale_xml {

namespace {

struct XmlCharDeleter {
    void operator()(xmlChar *text) const { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharDeleter>;

std::string ToString(const XmlCharPtr &text) {
    // Null becomes an empty string, so a missing attribute and an empty one look alike to callers.
    return text ? std::string(reinterpret_cast<const char *>(text.get())) : std::string();
}

} // namespace

DocPtr ParseDocument(std::string_view bytes, const char *name) {
    // xmlReadMemory takes an int length, which the cast below would corrupt for larger input.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return nullptr;
    }
    // XML_PARSE_RECOVER is left out, so malformed text gives null instead of a partial tree.
    constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    return DocPtr(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name, nullptr, kOptions));
}

std::string Attribute(const xmlNode *node, const char *name) {
    return ToString(XmlCharPtr(xmlGetProp(node, reinterpret_cast<const xmlChar *>(name))));
}

std::string Content(const xmlNode *node) {
    return ToString(XmlCharPtr(xmlNodeGetContent(node)));
}

bool IsElement(const xmlNode *node, const char *name) {
    // The type is checked too because libxml2 names its text nodes "text", which would match a tag
    // of that name.
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

} // namespace locale_xml
