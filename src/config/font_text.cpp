#include "config/font_text.h"

#include <string>

#include "platform/graphics.h"
#include "platform/log.h"

std::unique_ptr<TFontText> fnt_Small;
std::unique_ptr<TFontText> fnt_Medium;

std::unique_ptr<TFontText> TFontText::Create(std::string_view path, int /*size*/) {
    auto text = std::make_unique<TFontText>();
    auto font = std::make_unique<TBitmapFont>();
    try {
        font->Load(path, gfx::FILTEREDIMAGE);
    } catch (const TBitmapFontLoadException &e) {
        sys::LogLine("Bitmap font " + std::string(path) + ": " + e.ToString());
        return text;
    }
    if (font->FontLoaded() == 0) {
        sys::LogLine("Bitmap font could not be loaded: " + std::string(path));
        return text;
    }
    text->fnt = std::move(font);
    return text;
}

int TFontText::Draw(std::string_view text, float x, float y, int hAlign, int vAlign, float scale) {
    if (!fnt) {
        return 0;
    }
    const float width = static_cast<float>(fnt->GetTxtWidth(text));
    const float height = static_cast<float>(fnt->GetFontHeight());
    if (hAlign == 1) {
        x -= width * scale * 0.5f;
    } else if (hAlign == 2) {
        x -= width * scale;
    }
    if (vAlign == 1) {
        y -= height * scale * 0.5f;
    } else if (vAlign == 2) {
        y -= height * scale;
    }
    fnt->DrawText(text, x, y, 1);
    return 0;
}
