// Layered bitmap fonts: loading a damaged file either loads what is whole or throws the load
// error, and measuring text with what was loaded stays in range.
#include "bitmapfont/bitmap_font.h"
#include "fuzz_target.h"
#include "headless_display.h"
#include "platform/stream.h"

KV_FUZZ_TARGET(fuzz_vqx) {
    kvfuzz::OpenRecordingDisplay();
    TBitmapFont font;
    io::MemoryStream stream(std::vector<unsigned char>(data, data + size));
    try {
        font.Load(stream, gfx::FILTEREDIMAGE);
    } catch (const TBitmapFontLoadException &) {
        // Refused: the game falls back to another font.
    }
    font.GetTxtWidth("Korvane 1:23.456 \xC3\xA9\xC5\x82 WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    return 0;
}
