/*
 * Reads the skin's XML layouts with libxml2 and builds the GUI from them. Fonts are read first,
 * then panels, then screens, because a panel names fonts and a screen names panels. Panel files
 * are walked recursively: ParseElement calls the handlers registered under the element's name, and
 * ParseElements feeds it the children. Both share one forward-only reader, so each must leave it
 * on the node the other expects. Button links collected on the way are resolved once the screens
 * exist.
 */
#include "zel/xml_loader.h"

#include <libxml/xmlreader.h>

#include <cerrno>
#include <cfloat>
#include <cstdlib>
#include <memory>

#include "locale/locale.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "zel/calendar.h"
#include "zel/gadget.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/xml_elements.h"

// Filled by TGadgetType::Create in call order and searched from front to back for each element.
std::vector<TGadgetType> TGadgetType::gTypeList;
std::vector<zel_Link> zel_Link::Links;

namespace {

// Node type numbers as xmlTextReaderNodeType returns them: an opening tag and a closing tag.
constexpr int kElement = 1;
constexpr int kEndElement = 15;

// Readers are allocated by libxml2 and must be released by its own function, not by delete.
struct ReaderDeleter {
    void operator()(xmlTextReader *reader) const { xmlFreeTextReader(reader); }
};
using ReaderPtr = std::unique_ptr<xmlTextReader, ReaderDeleter>;

// The reader works on the bytes in memory, so the file is read through the platform layer
// (with its case-insensitive fallback) and the buffer outlives the reader.
struct OpenedFile {
    // The order matters: members are destroyed in reverse, so the reader goes before the bytes it
    // still points into.
    std::vector<unsigned char> bytes;
    ReaderPtr reader;
};

bool OpenLayout(const std::string &path, OpenedFile &file) {
    if (!io::LoadBytes(path, file.bytes))
        return false;
    // Layouts never reach the network or pull in external entities; libxml2 stays quiet.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // An empty vector may return a null data pointer, so an empty file is passed as a valid
    // address with length 0.
    static const char kEmpty = 0;
    const char *data = file.bytes.empty() ? &kEmpty : reinterpret_cast<const char *>(file.bytes.data());
    file.reader.reset(xmlReaderForMemory(data, static_cast<int>(file.bytes.size()), path.c_str(), nullptr, options));
    return file.reader != nullptr;
}

// The name comes without a namespace prefix. The reader owns the returned characters, so they are
// copied before it moves on.
std::string LocalName(xmlTextReader *reader) {
    const xmlChar *name = xmlTextReaderConstLocalName(reader);
    return name ? reinterpret_cast<const char *>(name) : std::string();
}

std::string &CurrentFolder() {
    static std::string folder;
    return folder;
}

bool &BuiltInsRegistered() {
    static bool registered = false;
    return registered;
}

// "Main.xml" gives "xml" and a name without a dot gives "". The case is kept, so WalkFolder does
// not take "Main.XML".
std::string Extension(const std::string &name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Declared early because ParseElement and ParseElements call each other.
void ParseElements(zel_TGadget *parent, xmlTextReader *reader);

// Runs after the handler, and only for attributes that are written, so the gadget's defaults
// survive. Kind 0 is the normal look; handlers set other kinds themselves.
void ApplyCommonAttributes(zel_TGadget *gadget, const zel_XmlElement &element) {
    const std::string colour = element.Attribute("colour");
    if (!colour.empty())
        gadget->HexColour(colour, 0, 0);
    const std::string textColour = element.Attribute("textcolour");
    if (!textColour.empty())
        gadget->HexTextColour(textColour, 0, 0);
    const std::string alpha = element.Attribute("alpha");
    if (!alpha.empty())
        gadget->SetAlpha(zel_XmlFloat(alpha), 0, 0);
    const std::string textAlpha = element.Attribute("textalpha");
    if (!textAlpha.empty())
        gadget->SetTextAlpha(zel_XmlFloat(textAlpha), 0, 0);
    if (element.Is("hide", "true"))
        gadget->Hide();
    const std::string font = element.Attribute("font");
    if (!font.empty())
        gadget->SetFont(font);
}

// Expects the reader on an opening tag. Handlers may only read attributes: if one moved the
// reader, the later attribute reads and the empty-element test would see another node.
void ParseElement(zel_TGadget *parent, xmlTextReader *reader) {
    const zel_XmlElement element(reader);
    const std::string localName = LocalName(reader);
    const std::string name = element.Attribute("name");
    const int x = element.Int("x"), y = element.Int("y"), w = element.Int("w"), h = element.Int("h");
    std::string text = element.Attribute("text");
    if (!text.empty())
        text = GetLocaleText(text, "");
    zel_TGadget *gadget = nullptr;
    // Copied by index: a handler could register more elements while it runs.
    for (size_t i = 0; i < TGadgetType::gTypeList.size(); ++i) {
        const TGadgetType type = TGadgetType::gTypeList[i];
        // The loop does not stop at a match. If a name is registered twice, both handlers run and
        // the last result is kept, even when it is null.
        if (type.gName == localName && type.fFunction)
            gadget = type.fFunction(name, x, y, w, h, text, parent, element);
    }
    if (gadget) {
        ApplyCommonAttributes(gadget, element);
        zel_Trace("Created gadget: " + gadget->gName);
    }
    // A self-closing element has no closing tag, so going in would swallow its siblings. Children
    // are read even when no gadget was made, because the reader must get past them; they then have
    // a null parent.
    if (!xmlTextReaderIsEmptyElement(reader))
        ParseElements(gadget, reader);
}

// Starts on the parent's opening tag and normally ends on its closing tag, which the caller's next
// read steps over. For <a><b/><c></c></a>, b is handled without going deeper, c's own call stops
// at </c>, and the next read reaches </a> and ends the loop.
void ParseElements(zel_TGadget *parent, xmlTextReader *reader) {
    int result = xmlTextReaderRead(reader);
    // 0 means the input has ended and -1 a parse error; either way there are no children to read.
    if (result != 1) {
        zel_Trace("Problem: VAL = " + std::to_string(result));
        return;
    }
    while (xmlTextReaderNodeType(reader) != kEndElement) {
        if (xmlTextReaderNodeType(reader) == kElement)
            ParseElement(parent, reader);
        if (xmlTextReaderRead(reader) != 1)
            return;
    }
}

void ParsePanelFile(const std::string &path, const std::string &listedName) {
    OpenedFile file;
    if (!OpenLayout(path, file))
        return;
    zel_Trace("Parsing file: " + listedName);
    // Top-level elements get a null parent. Once the root is finished the next read no longer
    // returns 1, which ends the loop.
    ParseElements(nullptr, file.reader.get());
}

void ParseScreenFile(const std::string &path, const std::string &listedName) {
    OpenedFile file;
    if (!OpenLayout(path, file))
        return;
    zel_Trace("Parsing file: " + listedName);
    xmlTextReader *reader = file.reader.get();
    if (xmlTextReaderRead(reader) != 1 || LocalName(reader) != "screen")
        return;
    // This object looks at the reader's current node and is no snapshot. The screen's name is
    // therefore copied before reading on, and in the loop below the same object returns the name
    // of the panel reached.
    const zel_XmlElement element(reader);
    const std::string name = element.Attribute("name");
    if (name.empty())
        return;
    zel_TScreen *screen = zel_CreateScreen(name, element.Attribute("family"));
    // The list is flat: the first closing tag of any element ends it.
    while (xmlTextReaderRead(reader) == 1 && xmlTextReaderNodeType(reader) != kEndElement) {
        // Panels are looked up by name, so the panel files must have been parsed already.
        if (xmlTextReaderNodeType(reader) == kElement && LocalName(reader) == "panel")
            screen->AddPanel(zel_GUI::GetPanel(element.Attribute("name")));
    }
}

using FileReader = void (*)(const std::string &path, const std::string &listedName);

void WalkFolder(const std::string &folder, FileReader read, int depth) {
    // Deep enough for any skin; a link loop in the folder tree must not recurse forever.
    if (depth > 32)
        return;
    for (const std::string &entry : io::ListDir(folder)) {
        const std::string path = folder + "/" + entry;
        const int type = io::FileType(path);
        if (type == io::FILETYPE_DIR) {
            WalkFolder(path, read, depth + 1);
        } else if (type == io::FILETYPE_FILE && Extension(entry) == "xml") {
            // The folder is set only while this file is read, so picture paths resolve against it,
            // and the earlier value is put back afterwards.
            const std::string saved = CurrentFolder();
            CurrentFolder() = folder;
            read(path, entry);
            CurrentFolder() = saved;
        }
    }
}

} // namespace

// libxml2 returns an allocated copy that the caller must free, so it is moved into a std::string
// first.
std::string zel_XmlElement::Attribute(const char *name) const {
    xmlChar *value = xmlTextReaderGetAttribute(static_cast<xmlTextReader *>(reader_), BAD_CAST name);
    if (!value)
        return std::string();
    std::string text = reinterpret_cast<const char *>(value);
    xmlFree(value);
    return text;
}

int zel_XmlElement::Int(const char *name) const {
    return zel_XmlInt(Attribute(name));
}
float zel_XmlElement::Float(const char *name) const {
    return zel_XmlFloat(Attribute(name));
}

int zel_XmlInt(const std::string &text) {
    return zel_ParseInt(text);
}

float zel_XmlFloat(const std::string &text) {
    // Only a plain decimal number counts: no "inf", "nan" or hexadecimal forms.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers, while "-" and "."
    // give 0.
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0f;
    // The exponent counts only if a digit follows, otherwise the number ends before the letter:
    // "2e" is 2 and "1e3x" is 1000.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            i = j;
        }
    }
    // Only the scanned part is converted, so "12px" gives 12 and "0x10" gives 0. Values too large
    // for a float are clamped, since that conversion would be undefined: "1e60" gives FLT_MAX.
    const double value = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

void TGadgetType::Create(const std::string &name, zel_GadgetHandler handler) {
    TGadgetType type;
    type.gName = name;
    type.fFunction = handler;
    gTypeList.push_back(type);
}

// Stores the bare pointer without owning it; the gadget must live until CreateAll has run.
void zel_Link::Add(zel_TGadget *gadget, const std::string &screen) {
    zel_Link link;
    link.gadget = gadget;
    link.screen = screen;
    Links.push_back(link);
}

// Entries that are not buttons are skipped. The list is emptied afterwards so that parsing screens
// again does not apply old links a second time.
void zel_Link::CreateAll() {
    for (const zel_Link &link : Links)
        if (auto *button = dynamic_cast<zel_TButton *>(link.gadget))
            button->SetNameLink(link.screen);
    Links.clear();
}

void zel_Initialise_XML() {
    // The GUI is built once per run; a second call must not make every element twice.
    if (BuiltInsRegistered())
        return;
    BuiltInsRegistered() = true;
    zel_RegisterBuiltInElements();
}

// Adds to the built-in elements and does not replace them: using a built-in name makes both
// handlers run for that element.
void zel_XML_AddGadget(const std::string &name, zel_GadgetHandler handler) {
    if (name.empty())
        return;
    TGadgetType::Create(name, handler);
}

const std::string &zel_XmlCurrentFolder() {
    return CurrentFolder();
}

void zel_ParseFonts() {
    const std::string path = zel_GUI::gSkin + "/Fonts/Fonts.xml";
    // A skin without a font list is accepted, and no fonts are added.
    if (io::FileType(path) != io::FILETYPE_FILE)
        return;
    OpenedFile file;
    if (!OpenLayout(path, file))
        return;
    zel_Trace("Parsing file: " + path);
    xmlTextReader *reader = file.reader.get();
    if (xmlTextReaderRead(reader) != 1)
        return;
    // Flat: the first closing tag of any element ends the list.
    while (xmlTextReaderNodeType(reader) != kEndElement) {
        if (xmlTextReaderNodeType(reader) == kElement && LocalName(reader) == "font") {
            const zel_XmlElement element(reader);
            const std::string name = element.Attribute("name");
            // A font without a name is skipped, as nothing could refer to it.
            if (!name.empty())
                zel_AddFont(name, element.Attribute("url"), element.Int("size"));
        }
        if (xmlTextReaderRead(reader) != 1)
            return;
    }
}

void zel_ParsePanels() {
    WalkFolder(zel_GUI::gSkin + "/Panels", ParsePanelFile, 0);
}

void zel_ParseScreens() {
    WalkFolder(zel_GUI::gSkin + "/Screens", ParseScreenFile, 0);
    // Links are applied last, when the screens they name have been created.
    zel_Link::CreateAll();
}

// zel_Initialise_XML has to be called first: with an empty type list the panel files would be read
// but make no gadgets.
void zel_ParseGUI() {
    zel_ParseFonts();
    zel_ParsePanels();
    zel_ParseScreens();
}
