#include "config/font_text.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "bitmapfont/text_picture.h"
#include "bitmapfont/text_units.h"
#include "platform/graphics.h"
#include "platform/log.h"

std::unique_ptr<TFontText> fnt_Small;
std::unique_ptr<TFontText> fnt_Medium;

namespace {

// The top-left corner of the text's line for an anchor and an alignment.
void Align(const TBitmapFont &font, std::string_view text, float &x, float &y, int hAlign, int vAlign, float scale) {
    const float width = static_cast<float>(font.GetTxtWidth(text));
    const float height = static_cast<float>(font.GetFontHeight());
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
}

constexpr float kRim[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// HUD texts drawn as one picture each, composed again only when the text or its look changes:
// the HUD shows the same few texts frame after frame, and the running lap time is the only one
// that changes every frame.
class KeptPictures {
public:
    // False when the text cannot go as a picture now; the caller then draws it layer by layer.
    // Without a rim colour the text is drawn without its rim copies.
    bool Draw(const TBitmapFont &font, std::string_view text, float x, float y, const TextColour &face,
              const TextColour *rim) {
        const gfx::DrawState &s = gfx::State();
        if (!gfx::DrawBatching() || s.scaleX != 1.0f || s.scaleY != 1.0f || s.rotation != 0.0f ||
            gfx::VirtualWidth() != gfx::DisplayWidth() || gfx::VirtualHeight() != gfx::DisplayHeight() ||
            !bitmapfont::ComposableFont(font)) {
            return false;
        }
        // Where a glyph drawn at the anchor would land on the screen, split in whole pixels
        // and the fraction the glyphs' sampling depends on.
        const float sx = x + s.originX - s.handleX, sy = y + s.originY - s.handleY;
        if (!std::isfinite(sx) || !std::isfinite(sy) || std::fabs(sx) > 1e6f || std::fabs(sy) > 1e6f) {
            return false;
        }
        const float wholeX = std::floor(sx), wholeY = std::floor(sy);
        const Key key{font.Generation(), face, rim ? *rim : face, rim != nullptr, s.alpha, sx - wholeX, sy - wholeY};
        const long frame = gfx::Flips();
        Slot *slot = Find(key, text);
        if (!slot) {
            slot = Compose(font, text, key, frame);
            if (!slot) {
                return false;
            }
        }
        slot->drawnAt = frame;
        const float alpha = s.alpha;
        const int blend = s.blend, r = s.r, g = s.g, b = s.b;
        gfx::SetColour(255, 255, 255);
        gfx::SetAlpha(1.0f);
        gfx::SetBlend(gfx::ALPHABLEND);
        gfx::DrawImage(slot->image, wholeX + static_cast<float>(slot->place.left) - s.originX + s.handleX,
                       wholeY + static_cast<float>(slot->place.top) - s.originY + s.handleY);
        gfx::SetColour(r, g, b);
        gfx::SetAlpha(alpha);
        gfx::SetBlend(blend);
        return true;
    }

    // Every slot's picture on the shared textures now.
    void MakeResident() {
        for (Slot &slot : slots_) {
            if (Made(slot)) {
                slot.image->View(0, false);
            }
        }
    }

private:
    // Room for any text that fits the HUD's panels (a longer one is drawn layer by layer), in
    // little of a shared texture. A race frame shows ten texts at most, two of them changing.
    static constexpr int kWidth = 200, kHeight = 34;
    static constexpr size_t kSlots = 12;

    struct Key {
        // The font's generation (never 0, so an unused slot matches nothing): a font gone or
        // reloaded matches no slot.
        unsigned long long font = 0;
        TextColour face, rim;
        bool rimmed = false;
        float alpha = 1.0f;
        float fractionX = 0.0f, fractionY = 0.0f;
        bool operator==(const Key &) const = default;
    };
    struct Slot {
        gfx::ImageRef image;
        Key key;
        std::string text;
        bitmapfont::TextPlace place; // from the anchor's whole pixel
        long drawnAt = -1;
    };

    static bool Made(Slot &slot) {
        if (!slot.image) {
            slot.image =
                gfx::CreateImage(kWidth, kHeight, 1, gfx::AtlasImageFlags(gfx::FILTEREDIMAGE) | gfx::DYNAMICIMAGE);
            if (slot.image) {
                gfx::SetImageHandle(slot.image, 0.0f, 0.0f);
            }
        }
        return slot.image != nullptr;
    }

    Slot *Find(const Key &key, std::string_view text) {
        for (Slot &slot : slots_) {
            if (slot.key == key && slot.text == text) {
                return &slot;
            }
        }
        return nullptr;
    }

    // The least lately drawn slot not drawn this frame (its picture may still be waiting to go
    // out with the frame), composed for the text; null when none is free or the text does not fit.
    Slot *Compose(const TBitmapFont &font, std::string_view text, const Key &key, long frame) {
        Slot *oldest = nullptr;
        for (Slot &slot : slots_) {
            if (slot.drawnAt != frame && (!oldest || slot.drawnAt < oldest->drawnAt)) {
                oldest = &slot;
            }
        }
        if (!oldest || !Made(*oldest)) {
            return nullptr;
        }
        std::array<bitmapfont::TextCopy, 5> copies;
        size_t count = 0;
        if (key.rimmed) {
            for (const auto &offset : kRim) {
                copies[count++] = {offset[0], offset[1], key.rim.r, key.rim.g, key.rim.b};
            }
        }
        copies[count++] = {0.0f, 0.0f, key.face.r, key.face.g, key.face.b};
        bitmapfont::Utf8ToUnits(text, units_);
        bitmapfont::TextPlace place;
        if (!bitmapfont::ComposeText(font, units_, key.fractionX, key.fractionY,
                                     std::span<const bitmapfont::TextCopy>(copies.data(), count), key.alpha,
                                     gfx::LockImage(oldest->image), place)) {
            return nullptr;
        }
        gfx::UnlockImage(oldest->image);
        oldest->key = key;
        oldest->text.assign(text);
        oldest->place = place;
        return oldest;
    }

    std::array<Slot, kSlots> slots_;
    std::u16string units_;
};

KeptPictures &Pictures() {
    static KeptPictures pictures;
    return pictures;
}

} // namespace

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
    Align(*fnt, text, x, y, hAlign, vAlign, scale);
    fnt->DrawText(text, x, y, 1);
    return 0;
}

void TFontText::DrawWithRim(std::string_view text, float x, float y, int hAlign, int vAlign, const TextColour &face,
                            const TextColour &rim, bool changesEveryFrame) {
    if (!fnt) {
        return;
    }
    Align(*fnt, text, x, y, hAlign, vAlign, 1.0f);
    if (changesEveryFrame || !Pictures().Draw(*fnt, text, x, y, face, &rim)) {
        gfx::SetColour(rim.r, rim.g, rim.b);
        for (const auto &offset : kRim) {
            fnt->DrawText(text, x + offset[0], y + offset[1], 1);
        }
        gfx::SetColour(face.r, face.g, face.b);
        fnt->DrawText(text, x, y, 1);
    }
    gfx::SetColour(face.r, face.g, face.b);
}

void TFontText::DrawKept(std::string_view text, float x, float y, int hAlign, int vAlign) {
    if (!fnt) {
        return;
    }
    Align(*fnt, text, x, y, hAlign, vAlign, 1.0f);
    int r = 255, g = 255, b = 255;
    gfx::GetColour(r, g, b);
    if (!Pictures().Draw(*fnt, text, x, y, TextColour{r, g, b}, nullptr)) {
        fnt->DrawText(text, x, y, 1);
    }
}

void MakeKeptTextPicturesResident() {
    Pictures().MakeResident();
}
