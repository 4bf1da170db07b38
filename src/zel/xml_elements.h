/*
 * Declares one handler for each built-in layout element, plus the function that registers them
 * with the loader. The handlers share one signature so that they can be stored in the loader's
 * type list and called through one pointer type.
 */
#pragma once
// Handlers of the built-in layout elements.
#include <string>

#include "zel/xml_loader.h"

// The parameter list must stay identical to zel_GadgetHandler, or registering a handler no longer
// compiles. The macro is undefined after the list so that it does not reach including files.
#define ZEL_ELEMENT_HANDLER(fn)                                                                                        \
    zel_TGadget *fn(const std::string &name, int x, int y, int w, int h, const std::string &text, zel_TGadget *parent, \
                    const zel_XmlElement &element)

ZEL_ELEMENT_HANDLER(zel_Parse_Panel);
ZEL_ELEMENT_HANDLER(zel_Parse_Button);
ZEL_ELEMENT_HANDLER(zel_Parse_ImageButton);
ZEL_ELEMENT_HANDLER(zel_Parse_TextField);
ZEL_ELEMENT_HANDLER(zel_Parse_ScrollBar);
ZEL_ELEMENT_HANDLER(zel_Parse_Label);
ZEL_ELEMENT_HANDLER(zel_Parse_Checkbox);
ZEL_ELEMENT_HANDLER(zel_Parse_ProgressBar);
ZEL_ELEMENT_HANDLER(zel_Parse_ComboBox);
ZEL_ELEMENT_HANDLER(zel_Parse_ComboItem);
ZEL_ELEMENT_HANDLER(zel_Parse_Image);
ZEL_ELEMENT_HANDLER(zel_Parse_Table);
ZEL_ELEMENT_HANDLER(zel_Parse_TableColumn);
ZEL_ELEMENT_HANDLER(zel_Parse_SearchBox);
ZEL_ELEMENT_HANDLER(zel_Parse_Canvas);
ZEL_ELEMENT_HANDLER(zel_Parse_Date);
ZEL_ELEMENT_HANDLER(zel_Parse_Slider);
ZEL_ELEMENT_HANDLER(zel_Parse_Group);

#undef ZEL_ELEMENT_HANDLER

// Registers the 18 elements in their fixed order.
void zel_RegisterBuiltInElements();
