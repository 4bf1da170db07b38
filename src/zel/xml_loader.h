#pragma once
// The GUI layout files of the skin: the font list "/Fonts/Fonts.xml", the panel files under
// "/Panels" and the screen files under "/Screens". Each gadget element is created by the
// handler registered for its name.
#include <string>
#include <vector>

class zel_TGadget;

// The element the layout reader stands on; handlers read its attributes and nothing else.
class zel_XmlElement {
public:
    explicit zel_XmlElement(void *reader) : reader_(reader) {}
    // "" when the attribute is missing, exactly like an empty one.
    std::string Attribute(const char *name) const;
    int Int(const char *name) const;
    float Float(const char *name) const;
    // Exact comparison with one literal: any other text, other case included, is "not written".
    bool Is(const char *name, const char *literal) const { return Attribute(name) == literal; }

private:
    void *reader_;
};

using zel_GadgetHandler = zel_TGadget *(*)(const std::string &name, int x, int y, int w, int h, const std::string &text,
                                           zel_TGadget *parent, const zel_XmlElement &element);

class TGadgetType {
public:
    std::string gName;
    zel_GadgetHandler fFunction = nullptr;

    static std::vector<TGadgetType> gTypeList;
    static void Create(const std::string &name, zel_GadgetHandler handler);
};

class zel_Link {
public:
    zel_TGadget *gadget = nullptr;
    std::string screen;

    static std::vector<zel_Link> Links;
    static void Add(zel_TGadget *gadget, const std::string &screen);
    static void CreateAll();
};

// Registers the 18 built-in elements; later calls find them registered and add nothing.
void zel_Initialise_XML();
void zel_XML_AddGadget(const std::string &name, zel_GadgetHandler handler);
void zel_ParseGUI();
void zel_ParseFonts();
void zel_ParsePanels();
void zel_ParseScreens();

// The folder of the panel file being read (relative picture paths start there).
const std::string &zel_XmlCurrentFolder();

// Attribute value rules shared with the handlers.
int zel_XmlInt(const std::string &text);
float zel_XmlFloat(const std::string &text);
