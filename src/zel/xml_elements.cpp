/*
 * Turns layout elements into gadgets. The loader reads name, position, size and text and passes
 * them in; each handler reads what else it needs from the element, calls the matching create
 * function and returns the gadget. The loader then applies the common colours, alpha, font and
 * hiding to that gadget and uses it as the parent of nested elements. Handlers for combo items and
 * table columns change their parent instead and return null. zel_RegisterBuiltInElements ties the
 * element names to the handlers and has to run before any layout is parsed.
 */
#include "zel/xml_elements.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/date_box.h"
#include "zel/gadgets/group.h"
#include "zel/gadgets/image.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/search_box.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// A relative picture path in a panel file is found from the folder of that file.
std::string FromPanelFolder(const std::string &url) {
    // Empty paths, paths starting with "/" and "incbin::" names pass through unchanged, as does
    // everything when no layout file is being read. With the folder "skin/Panels/Main", "ok.png"
    // becomes "skin/Panels/Main/ok.png". The rfind call with position 0 is a starts-with test.
    if (url.empty() || url[0] == '/' || url.rfind("incbin::", 0) == 0 || zel_XmlCurrentFolder().empty())
        return url;
    return zel_XmlCurrentFolder() + "/" + url;
}

} // namespace

// Border and background are touched only by the exact text "false"; a missing attribute or "False"
// leaves the panel as it was created. The element's text is not used.
zel_TGadget *zel_Parse_Panel(const std::string &name, int x, int y, int w, int h, const std::string &,
                             zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TPanel *panel = zel_CreatePanel(name, x, y, w, h, parent);
    if (!panel)
        return nullptr;
    if (element.Is("border", "false"))
        panel->BorderOff();
    if (element.Is("background", "false"))
        panel->BackgroundOff();
    return panel;
}

zel_TGadget *zel_Parse_Button(const std::string &name, int x, int y, int w, int h, const std::string &text,
                              zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TButton *button = zel_CreateButton(name, text, x, y, w, h, parent);
    if (!button)
        return nullptr;
    // The link names a screen, and screens are read after the panels, so it is only queued here.
    // zel_Link::CreateAll hands it to the button later, which means the button must still exist by
    // then.
    const std::string link = element.Attribute("link");
    if (!link.empty())
        zel_Link::Add(button, link);
    return button;
}

// A circle button takes its size from "radius" and ignores w and h. Only "1" selects it; "true"
// gives the ordinary image button.
zel_TGadget *zel_Parse_ImageButton(const std::string &name, int x, int y, int w, int h, const std::string &,
                                   zel_TGadget *parent, const zel_XmlElement &element) {
    const std::string url = FromPanelFolder(element.Attribute("url"));
    if (element.Is("circle", "1"))
        return zel_CreateCircleButton(name, url, x, y, element.Int("radius"), parent);
    return zel_CreateImageButton(name, url, x, y, w, h, parent);
}

// The search flag is 1 for exactly "true" and 0 for anything else, a missing attribute included.
zel_TGadget *zel_Parse_TextField(const std::string &name, int x, int y, int w, int h, const std::string &text,
                                 zel_TGadget *parent, const zel_XmlElement &element) {
    return zel_CreateTextField(name, text, x, y, w, h, element.Is("search", "true") ? 1 : 0, parent);
}

// The common w and h are not used: the size comes from "length" together with "align".
zel_TGadget *zel_Parse_ScrollBar(const std::string &name, int x, int y, int, int, const std::string &,
                                 zel_TGadget *parent, const zel_XmlElement &element) {
    return zel_CreateScrollBar(name, x, y, element.Int("length"), element.Int("align"), element.Int("max"),
                               element.Int("range"), parent);
}

zel_TGadget *zel_Parse_Label(const std::string &name, int x, int y, int w, int h, const std::string &text,
                             zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TLabel *label = zel_CreateLabel(name, text, x, y, w, h, element.Int("xalign"), element.Int("yalign"), parent);
    // The create function can return null, so the pointer is tested before the option is applied;
    // a null result is then passed on to the loader.
    if (label && element.Is("background", "true"))
        label->SetBackground(1);
    return label;
}

// The common w and h are ignored. The state is set only for "checked" written as "true"; otherwise
// the box keeps the state it was created with.
zel_TGadget *zel_Parse_Checkbox(const std::string &name, int x, int y, int, int, const std::string &text,
                                zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TCheckBox *box = zel_CreateCheckBox(name, text, x, y, element.Int("align"), parent);
    if (box && element.Is("checked", "true"))
        box->SetState(1);
    return box;
}

zel_TGadget *zel_Parse_ProgressBar(const std::string &name, int x, int y, int w, int h, const std::string &text,
                                   zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TProgressBar *bar = zel_CreateProgressBar(name, text, x, y, w, h, parent);
    if (!bar)
        return nullptr;
    bar->SetValue(element.Int("value"));
    // The fill colour goes to kind 1. The plain "colour" attribute is applied by the loader
    // afterwards with kind 0, so it needs no handling here.
    const std::string fill = element.Attribute("fillcolour");
    if (!fill.empty())
        bar->HexColour(fill, 1, 0);
    return bar;
}

zel_TGadget *zel_Parse_Image(const std::string &name, int x, int y, int w, int h, const std::string &,
                             zel_TGadget *parent, const zel_XmlElement &element) {
    // This picture path starts at the skin folder, unlike that of an image button, which starts at
    // the folder of the panel file. A missing url stays an empty path; joining it would give the
    // skin folder plus "/".
    const std::string url = element.Attribute("url");
    const std::string path = url.empty() ? std::string() : zel_GUI::gSkin + "/" + url;
    // Fitting is on unless "fit" is exactly "false".
    zel_TImage *image = zel_CreateImage(name, path, x, y, w, h, element.Is("fit", "false") ? 0 : 1, parent);
    if (!image)
        return nullptr;
    // The alignments are set only when written, so a missing attribute keeps the image's own value
    // instead of replacing it with the number read from an empty text.
    if (!element.Attribute("xalign").empty())
        image->SetXAlign(element.Int("xalign"));
    if (!element.Attribute("yalign").empty())
        image->SetYAlign(element.Int("yalign"));
    return image;
}

zel_TGadget *zel_Parse_Canvas(const std::string &name, int x, int y, int w, int h, const std::string &,
                              zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TCanvas *canvas = zel_CreateCanvas(name, x, y, w, h, parent);
    if (!canvas)
        return nullptr;
    // The two options have opposite defaults in the layout: the background needs "false" to be
    // switched off, events need "true" to be switched on.
    if (element.Is("background", "false"))
        canvas->SetBackground(0);
    if (element.Is("events", "true"))
        canvas->SetEvents(1);
    return canvas;
}

// As with the scroll bar, w and h are ignored in favour of "length" and "align"; "start", "end"
// and "inc" are passed on as whole numbers.
zel_TGadget *zel_Parse_Slider(const std::string &name, int x, int y, int, int, const std::string &, zel_TGadget *parent,
                              const zel_XmlElement &element) {
    return zel_CreateSlider(name, x, y, element.Int("length"), element.Int("align"), element.Int("start"),
                            element.Int("end"), element.Int("inc"), parent);
}

zel_TGadget *zel_Parse_ComboBox(const std::string &name, int x, int y, int w, int h, const std::string &text,
                                zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TComboBox *box =
        zel_CreateComboBox(name, text, x, y, w, h, element.Int("mw"), element.Int("mh"), element.Int("ih"), parent);
    // The icon width is changed only when the attribute is written, so the box otherwise keeps the
    // width it was created with.
    if (box && !element.Attribute("iconwidth").empty())
        box->SetIconWidth(element.Int("iconwidth"));
    return box;
}

// Adds an entry to the enclosing combo box, which the loader passes as the parent. The cast gives
// null for a missing parent or another gadget type, and the item is then dropped. Null is returned
// because an item is not a gadget, so the loader's common attributes do not apply to it.
zel_TGadget *zel_Parse_ComboItem(const std::string &, int, int, int, int, const std::string &text, zel_TGadget *parent,
                                 const zel_XmlElement &element) {
    if (auto *box = dynamic_cast<zel_TComboBox *>(parent))
        box->AddItem(text, element.Int("data"), {}, nullptr);
    return nullptr;
}

namespace {

// The heading-row and selected-row colours of a table or of one of its columns.
void ApplyStateColours(zel_TTable *table, const zel_XmlElement &element, int column) {
    // One row of the tables below: which attribute to read, which kind number the table gets, and
    // whether the value goes to the text method or the plain one.
    struct Colour {
        const char *attribute;
        int kind;
        bool text;
    };
    // Heading attributes use kind 2 and selection attributes kind 1. Kind 0, the normal look, is
    // not handled here: it comes from the loader for a table and from zel_Parse_TableColumn for a
    // column.
    for (const Colour c : {Colour{"headcolour", 2, false}, Colour{"headtext", 2, true}}) {
        const std::string value = element.Attribute(c.attribute);
        if (!value.empty())
            c.text ? table->HexTextColour(value, c.kind, column) : table->HexColour(value, c.kind, column);
    }
    // Alphas are tested as text before conversion, because a missing one would convert to 0 and
    // overwrite the table's own value. A written "0" is still applied.
    for (const Colour c : {Colour{"headalpha", 2, false}, Colour{"headtextalpha", 2, true}}) {
        const std::string value = element.Attribute(c.attribute);
        if (!value.empty())
            c.text ? table->SetTextAlpha(zel_XmlFloat(value), c.kind, column)
                   : table->SetAlpha(zel_XmlFloat(value), c.kind, column);
    }
    // The same two steps for the selected row. Colours and alphas are separate attributes, so a
    // layout can set either one without the other.
    for (const Colour c : {Colour{"selectcolour", 1, false}, Colour{"selecttext", 1, true}}) {
        const std::string value = element.Attribute(c.attribute);
        if (!value.empty())
            c.text ? table->HexTextColour(value, c.kind, column) : table->HexColour(value, c.kind, column);
    }
    for (const Colour c : {Colour{"selectalpha", 1, false}, Colour{"selecttextalpha", 1, true}}) {
        const std::string value = element.Attribute(c.attribute);
        if (!value.empty())
            c.text ? table->SetTextAlpha(zel_XmlFloat(value), c.kind, column)
                   : table->SetAlpha(zel_XmlFloat(value), c.kind, column);
    }
}

} // namespace

zel_TGadget *zel_Parse_Table(const std::string &name, int x, int y, int w, int h, const std::string &,
                             zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TTable *table = zel_CreateTable(name, x, y, h, element.Attribute("heading"), w, nullptr,
                                        element.Int("imagewidth"), element.Int("ih"), 1, parent);
    if (!table)
        return nullptr;
    // Column -1 addresses the table as a whole; zel_Parse_TableColumn passes a real index instead.
    ApplyStateColours(table, element, -1);
    // The first argument tells the two backgrounds apart: 0 for "background", 1 for
    // "headbackground". Each is left alone when its attribute is missing.
    if (!element.Attribute("background").empty())
        table->SetBackground(0, element.Int("background"));
    if (!element.Attribute("headbackground").empty())
        table->SetBackground(1, element.Int("headbackground"));
    // Header and highlight are switched off only by the exact text "false".
    if (element.Is("header", "false"))
        table->SetHeader(0);
    if (element.Is("highlight", "false"))
        table->SetItemHighlight(0);
    return table;
}

// Adds a column to the enclosing table and styles it. Outside a table the element does nothing.
// Only w is used of the common position and size.
zel_TGadget *zel_Parse_TableColumn(const std::string &, int, int, int w, int, const std::string &, zel_TGadget *parent,
                                   const zel_XmlElement &element) {
    auto *table = dynamic_cast<zel_TTable *>(parent);
    if (!table)
        return nullptr;
    table->AddColumn(w, element.Attribute("heading"), nullptr, element.Int("imagewidth"), element.Int("centre"));
    // The new column is the last one, so its index is the count minus one: with three columns
    // after the call, index 2. This must be read after AddColumn, or the styling would land on the
    // previous column.
    const int column = table->CountColumns() - 1;
    ApplyStateColours(table, element, column);
    // This handler returns null, so the loader's common step never runs for a column. The colour
    // and alpha attributes it would have applied are therefore read here, with kind 0 and the
    // column's index.
    const std::string colour = element.Attribute("colour");
    if (!colour.empty())
        table->HexColour(colour, 0, column);
    const std::string textColour = element.Attribute("textcolour");
    if (!textColour.empty())
        table->HexTextColour(textColour, 0, column);
    const std::string alpha = element.Attribute("alpha");
    if (!alpha.empty())
        table->SetAlpha(zel_XmlFloat(alpha), 0, column);
    const std::string textAlpha = element.Attribute("textalpha");
    if (!textAlpha.empty())
        table->SetTextAlpha(zel_XmlFloat(textAlpha), 0, column);
    // Null tells the loader that there is no gadget to style or to use as a parent.
    return nullptr;
}

// Passes the "pw", "ph", "ih" and "null" numbers straight to the create function; the icon width
// is set afterwards, and only when written.
zel_TGadget *zel_Parse_SearchBox(const std::string &name, int x, int y, int w, int h, const std::string &,
                                 zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TSearchBox *box = zel_CreateSearchBox(name, x, y, w, h, element.Int("pw"), element.Int("ph"), element.Int("ih"),
                                              element.Int("null"), parent);
    if (box && !element.Attribute("iconwidth").empty())
        box->SetIconWidth(element.Int("iconwidth"));
    return box;
}

// "start" and "end" are read as whole numbers and passed on without a check of their order.
zel_TGadget *zel_Parse_Date(const std::string &name, int x, int y, int w, int h, const std::string &,
                            zel_TGadget *parent, const zel_XmlElement &element) {
    return zel_CreateDate(name, x, y, w, h, element.Int("start"), element.Int("end"), parent);
}

zel_TGadget *zel_Parse_Group(const std::string &name, int x, int y, int w, int h, const std::string &,
                             zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TGroup *group = zel_CreateGroup(name, x, y, w, h, element.Int("xalign"), element.Int("yalign"), parent);
    if (!group)
        return nullptr;
    const std::string xgap = element.Attribute("xgap"), ygap = element.Attribute("ygap");
    // SetGap takes both gaps at once, so a missing one is filled with the group's current value.
    // With only xgap="8", the call is SetGap(8, gYGap). A written "0" counts as given.
    if (!xgap.empty() || !ygap.empty())
        group->SetGap(xgap.empty() ? group->gXGap : zel_XmlInt(xgap), ygap.empty() ? group->gYGap : zel_XmlInt(ygap));
    return group;
}

// Names are matched exactly, including case. Create does not look for duplicates, so a second run
// would make two gadgets for every element; zel_Initialise_XML guards against that. A new element
// needs a handler, its declaration in the header and a line here.
void zel_RegisterBuiltInElements() {
    TGadgetType::Create("panel", zel_Parse_Panel);
    TGadgetType::Create("button", zel_Parse_Button);
    TGadgetType::Create("imagebutton", zel_Parse_ImageButton);
    TGadgetType::Create("textfield", zel_Parse_TextField);
    TGadgetType::Create("scrollbar", zel_Parse_ScrollBar);
    TGadgetType::Create("label", zel_Parse_Label);
    TGadgetType::Create("checkbox", zel_Parse_Checkbox);
    TGadgetType::Create("progressbar", zel_Parse_ProgressBar);
    TGadgetType::Create("combobox", zel_Parse_ComboBox);
    TGadgetType::Create("comboitem", zel_Parse_ComboItem);
    TGadgetType::Create("image", zel_Parse_Image);
    TGadgetType::Create("table", zel_Parse_Table);
    TGadgetType::Create("tablecolumn", zel_Parse_TableColumn);
    TGadgetType::Create("searchbox", zel_Parse_SearchBox);
    TGadgetType::Create("canvas", zel_Parse_Canvas);
    TGadgetType::Create("date", zel_Parse_Date);
    TGadgetType::Create("slider", zel_Parse_Slider);
    TGadgetType::Create("group", zel_Parse_Group);
}
