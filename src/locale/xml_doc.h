#pragma once
// Owning handles for the libxml2 objects the language files are read with.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace locale_xml {

struct DocDeleter {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// Parses a whole document held in memory. Network access and external entities stay off:
// language files come from the install folder or the executable, never from elsewhere.
// Null when the text is not well-formed; libxml2 reports nothing on its own.
DocPtr ParseDocument(std::string_view bytes, const char *name);

// An attribute's value, empty when the attribute is missing.
std::string Attribute(const xmlNode *node, const char *name);

// The text of the node and of everything inside it, joined in document order.
std::string Content(const xmlNode *node);

// True when the node is an element of exactly that name.
bool IsElement(const xmlNode *node, const char *name);

} // namespace locale_xml
