// The editor's tile palette on screen: the column of tiles under the pointer, the level's
// title and its key help.
#include <string>
#include <vector>

#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

// Levels count from 1, so level 3 reads index 2, Objects. A level outside 1 to 7 gets an empty
// title instead of a read past the array.
const char *LevelTitle(int level) {
    static const char *titles[] = {"Base Level",  "Track Level", "Objects", "CheckPoints",
                                   "Racing Line", "Pit Lane",    "Walls"};
    return level >= 1 && level <= 7 ? titles[level - 1] : "";
}

// Levels without a case of their own, 1 and 2 among them, get the tile help. Only level 3 uses
// obgrid, to show the current snap step.
std::vector<std::string> KeyHelp(int level, int obgrid) {
    std::vector<std::string> lines{"Escape: Options"};
    switch (level) {
    case 3:
        lines.insert(lines.end(), {"Left Button:Place Tile", "Right Button: Rotate Tile Right",
                                   "Shift + Right Button: Rotate Left", "Ctrl + Left Button: Delete tile",
                                   "Key 1 - 8: Change Snap-To grid (" + std::to_string(obgrid) + ")"});
        break;
    case 4:
        lines.insert(lines.end(), {"Left Button: Place check point", "Right Button: Remove check point",
                                   "Ctrl + Left Button: Adjust check point"});
        break;
    case 5:
    case 6:
        lines.insert(lines.end(), {"Left Button: Place way-point", "Right Button: Remove way-point",
                                   "Ctrl + Left Button: Adjust way-point"});
        break;
    case 7:
        lines.insert(lines.end(), {"Left Button: Place wall point", "Right Button: Remove wall point",
                                   "Ctrl + Left Button: Adjust wall point", "Shift + Left Button: Start new wall"});
        break;
    default:
        lines.insert(lines.end(),
                     {"Left Button:Place Tile", "Right Button: Rotate Tile Right", "Ctrl + Left Button: Delete tile"});
        break;
    }
    return lines;
}

// A 64-pixel tile spans x to x + 63, so the lines run on its outermost pixels and stay off its
// neighbours.
void Outline(float x, float y) {
    gfx::DrawLine(x, y, x + 63, y);
    gfx::DrawLine(x + 63, y, x + 63, y + 63);
    gfx::DrawLine(x + 63, y + 63, x, y + 63);
    gfx::DrawLine(x, y + 63, x, y);
}

} // namespace

// Title and help are drawn whenever the font is there, the tile column only while the pointer is
// over it. The level argument picks the texts and tiles, but track->editlevel decides whether the
// column may open.
int TTileSet::DrawTileSetPanel(int level) {
    const float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
    ResetDrawing(255, 255, 255, 1.0f);
    if (fnt_Medium) {
        fnt_Medium->Draw(LevelTitle(level), w - 74, 22, 2, 1, 1.0f);
        const std::vector<std::string> help = KeyHelp(level, track ? track->obgrid : 0);
        // Lines stand 20 pixels apart; the longest help, six lines on level 3, ends with a line at
        // h - 18.
        for (size_t i = 0; i < help.size(); ++i)
            fnt_Medium->Draw(help[i], 10, h - 118 + 20.0f * static_cast<float>(i), 0, 1, 1.0f);
    }
    const int mx = input::MouseX(), my = input::MouseY();
    if (mx > screenW - 64 && track && track->editlevel < 4) {
        gfx::SetColour(64, 64, 64);
        gfx::DrawLine(w - 65, 0, w - 65, h);
        gfx::SetColour(128, 128, 128);
        gfx::SetAlpha(0.5f);
        gfx::DrawRect(w - 64, 0, 64, h);
        ResetDrawing(255, 255, 255, 1.0f);
        const std::vector<TTile> *list = LevelList(level);
        if (list) {
            if (fnt_Small)
                fnt_Small->Draw("Page " + std::to_string(page + 1), w - 62, 18, 0, 1, 1.0f);
            // The page is one 64-pixel row shorter than the screen. A height of 768 gives 12 - 1 =
            // 11 tiles, so ids 0 to 10 are on page 0 and id 11 opens page 1. Below a height of 128
            // the result is 0 or less, and the loop skips each tile before it can divide by zero.
            const int perPage = screenH / 64 - 1;
            for (const TTile &t : *list) {
                if (perPage <= 0 || t.id / perPage != page)
                    continue;
                // The outline of the tile before may have left red or yellow set.
                gfx::SetColour(255, 255, 255);
                const float x = static_cast<float>(t.setPosX), y = static_cast<float>(t.setPosY);
                if (t.img) {
                    gfx::SetImageHandle(t.img, 0, 0);
                    gfx::DrawImageRect(t.img, x, y, 64, 64);
                }
                if (t.id == selectedtile) {
                    gfx::SetColour(255, 0, 0);
                    Outline(x, y);
                }
                // Tested after the selection, so on a tile that is both, yellow covers the red.
                if (mx >= t.setPosX && mx < screenW && my >= t.setPosY && my < t.setPosY + 64) {
                    gfx::SetColour(255, 255, 0);
                    Outline(x, y);
                }
            }
        }
    }
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    return 0;
}
