// The track editor on a built-in track: the palette column with the picked and the hovered
// tile over the track's own tiles.
#include <gtest/gtest.h>

#include <optional>

#include "scenes.h"
#include "support/gl_fixture.h"

namespace {

using scenes::EditorPalette;

class TrackEditorPalette : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        if (IsSkipped())
            return;
        palette_.emplace();
        ASSERT_TRUE(palette_->Ready());
    }
    void TearDown() override { palette_.reset(); }
    std::optional<EditorPalette> palette_;
};

TEST_F(TrackEditorPalette, PickedTileIsRedAndTheTileUnderThePointerYellow) {
    ASSERT_TRUE(palette_->Draw());
    // Slots are 64 px high from y = 64, in the column right of the divider at x = 735.
    ExpectPixel(736 + 30, 64 + 64 * EditorPalette::kPickedSlot, 255, 0, 0);
    ExpectPixel(736 + 30, 64 + 64 * EditorPalette::kHoveredSlot, 255, 255, 0);
    ExpectPixel(735, 300, 64, 64, 64); // the divider
}

} // namespace
