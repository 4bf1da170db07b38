#include "zel/xml_elements.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/image.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// A relative picture path in a panel file is found from the folder of that file.
std::string FromPanelFolder(const std::string &url) {
    if (url.empty() || url[0] == '/' || url.rfind("incbin::", 0) == 0 || zel_XmlCurrentFolder().empty())
        return url;
    return zel_XmlCurrentFolder() + "/" + url;
}

} // namespace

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
    const std::string link = element.Attribute("link");
    if (!link.empty())
        zel_Link::Add(button, link);
    return button;
}

zel_TGadget *zel_Parse_ImageButton(const std::string &name, int x, int y, int w, int h, const std::string &,
                                   zel_TGadget *parent, const zel_XmlElement &element) {
    const std::string url = FromPanelFolder(element.Attribute("url"));
    if (element.Is("circle", "1"))
        return zel_CreateCircleButton(name, url, x, y, element.Int("radius"), parent);
    return zel_CreateImageButton(name, url, x, y, w, h, parent);
}

zel_TGadget *zel_Parse_TextField(const std::string &name, int x, int y, int w, int h, const std::string &text,
                                 zel_TGadget *parent, const zel_XmlElement &element) {
    return zel_CreateTextField(name, text, x, y, w, h, element.Is("search", "true") ? 1 : 0, parent);
}

zel_TGadget *zel_Parse_ScrollBar(const std::string &name, int x, int y, int, int, const std::string &,
                                 zel_TGadget *parent, const zel_XmlElement &element) {
    return zel_CreateScrollBar(name, x, y, element.Int("length"), element.Int("align"), element.Int("max"),
                               element.Int("range"), parent);
}

zel_TGadget *zel_Parse_Label(const std::string &name, int x, int y, int w, int h, const std::string &text,
                             zel_TGadget *parent, const zel_XmlElement &element) {
    zel_TLabel *label = zel_CreateLabel(name, text, x, y, w, h, element.Int("xalign"), element.Int("yalign"), parent);
    if (label && element.Is("background", "true"))
        label->SetBackground(1);
    return label;
}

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
    const std::string fill = element.Attribute("fillcolour");
    if (!fill.empty())
        bar->HexColour(fill, 1, 0);
    return bar;
}

zel_TGadget *zel_Parse_Image(const std::string &name, int x, int y, int w, int h, const std::string &,
                             zel_TGadget *parent, const zel_XmlElement &element) {
    const std::string url = element.Attribute("url");
    const std::string path = url.empty() ? std::string() : zel_GUI::gSkin + "/" + url;
    zel_TImage *image = zel_CreateImage(name, path, x, y, w, h, element.Is("fit", "false") ? 0 : 1, parent);
    if (!image)
        return nullptr;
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
    if (element.Is("background", "false"))
        canvas->SetBackground(0);
    if (element.Is("events", "true"))
        canvas->SetEvents(1);
    return canvas;
}

zel_TGadget *zel_Parse_Slider(const std::string &name, int x, int y, int, int, const std::string &, zel_TGadget *parent,
                              const zel_XmlElement &element) {
    return zel_CreateSlider(name, x, y, element.Int("length"), element.Int("align"), element.Int("start"),
                            element.Int("end"), element.Int("inc"), parent);
}

// TODO: combo box, table, search box, date and group elements once their gadgets land.
zel_TGadget *zel_Parse_ComboBox(const std::string &, int, int, int, int, const std::string &, zel_TGadget *,
                                const zel_XmlElement &) {
    return nullptr;
}
zel_TGadget *zel_Parse_ComboItem(const std::string &, int, int, int, int, const std::string &, zel_TGadget *,
                                 const zel_XmlElement &) {
    return nullptr;
}
zel_TGadget *zel_Parse_Table(const std::string &, int, int, int, int, const std::string &, zel_TGadget *,
                             const zel_XmlElement &) {
    return nullptr;
}
zel_TGadget *zel_Parse_TableColumn(const std::string &, int, int, int, int, const std::string &, zel_TGadget *,
                                   const zel_XmlElement &) {
    return nullptr;
}
zel_TGadget *zel_Parse_SearchBox(const std::string &, int, int, int, int, const std::string &, zel_TGadget *,
                                 const zel_XmlElement &) {
    return nullptr;
}
zel_TGadget *zel_Parse_Date(const std::string &, int, int, int, int, const std::string &, zel_TGadget *,
                            const zel_XmlElement &) {
    return nullptr;
}
zel_TGadget *zel_Parse_Group(const std::string &, int, int, int, int, const std::string &, zel_TGadget *,
                             const zel_XmlElement &) {
    return nullptr;
}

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
