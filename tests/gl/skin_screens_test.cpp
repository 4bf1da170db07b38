// Every screen of the shipped skin drawn on a real display, at 800 x 600 and centred on
// 1024 x 768, with a few sample rows in its tables. Every panel and every gadget on it must stay
// inside the centred 800 x 600 design area, and every screen must draw a picture. The pictures
// themselves are for people: tools/pictures.sh writes them.
#include <set>
#include <string>
#include <vector>

#include "scenes.h"
#include "shipped_skin_fixture.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// A screen that drew nothing shows one colour; a sample every 16 pixels finds any drawing.
size_t SampledColours(const gfx::Pixmap &picture) {
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.Height(); y += 16) {
        for (int x = 0; x < picture.Width(); x += 16) {
            colours.insert(picture.ReadPixel(x, y) & 0xFFFFFF);
        }
    }
    return colours.size();
}

class SkinScreens : public kvtest::ShippedSkinDisplayTest {
protected:
    // Every panel on every screen, and every gadget on them, inside the centred design area.
    static void ExpectInsideDesignArea(int offX, int offY) {
        for (const zel_TScreen *screen : zel_GUI::gScreens) {
            for (const zel_TPanel *panel : screen->gPanels) {
                std::vector<const zel_TGadget *> gadgets{panel};
                gadgets.insert(gadgets.end(), panel->gChildren.begin(), panel->gChildren.end());
                for (const zel_TGadget *g : gadgets) {
                    const int x = g->AbsoluteX() - offX, y = g->AbsoluteY() - offY;
                    EXPECT_TRUE(x >= 0 && y >= 0 && x + g->gW <= 800 && y + g->gH <= 600)
                        << screen->gName << " / " << g->gName << " at " << x << "," << y;
                }
            }
        }
    }
    // The names of the pictures drawn, each checked to fill the display with a drawing.
    std::set<std::string> DrawEveryScreen(int width, int height) {
        std::set<std::string> drawn;
        skin_->DrawEveryScreen([&](const std::string &name, const gfx::Pixmap &picture) {
            EXPECT_EQ(picture.Width(), width) << name;
            EXPECT_EQ(picture.Height(), height) << name;
            EXPECT_GT(SampledColours(picture), 2u) << name << " draws nothing";
            EXPECT_TRUE(drawn.insert(name).second) << name << " drawn twice";
        });
        return drawn;
    }
};

TEST_F(SkinScreens, EveryScreenAt800x600AndCentredAt1024x768) {
    const size_t screens = zel_GUI::gScreens.size();
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{800, 600}, Size{1024, 768}}) {
        const std::string suffix = "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(suffix);
        if (size.width != kWidth) {
            ASSERT_TRUE(scenes::ShippedSkin::SetResolution(size.width, size.height));
        }
        ExpectInsideDesignArea((size.width - 800) / 2, (size.height - 600) / 2);
        const std::set<std::string> drawn = DrawEveryScreen(size.width, size.height);
        // Every screen but the launcher's, then the relationships, the quick-race panel, the lobby
        // of a hosting player, a hovered and a pressed button and the two pop-ups.
        EXPECT_EQ(drawn.size(), screens - 1 + 7);
        for (const char *name :
             {"screen_home", "screen_blackjack", "screen_home_relations", "screen_online_hosting", "popup_help"}) {
            EXPECT_TRUE(drawn.count(name + suffix)) << name;
        }
        EXPECT_FALSE(drawn.count("screen_settings" + suffix));
    }
}

} // namespace
