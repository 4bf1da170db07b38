// The track editor as a player meets it, on the real GL display and driven only with fed mouse
// clicks and keys: from the start screen's Editor button into the editor menu, a tile picked in
// the palette, turned and placed on the track, the track saved under a typed name, the tile
// taken away again, the saved track loaded back with the tile in place, and out to the start
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "car/car.h"
#include "career/database.h"
#include "config/display.h"
#include "config/folders.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/stream.h"
#include "race/draw/camera.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/screen_message.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/editor_gadgets.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {

using kvtest::Press;

constexpr int kFrameMs = 25; // one fixed step of the race loop per frame
constexpr int kFrameCap = 4000;
constexpr int kTileSlot = 1; // the second tile of the palette's first page
const char *const kTrackName = "Hairpin";

// What the player's hands do, one action per frame, in the order a player would do them. Each
// stage waits for what the game shows before it acts.
class Player {
public:
    // Runs once per frame of either loop.
    void Frame() {
        ++frames;
        if (frames > kFrameCap) {
            input::TestFeed().Close(); // stuck: the window close ends both loops
            return;
        }
        // A click holds its button for one frame, as a hand does.
        if (held != 0) {
            input::TestFeed().MouseRelease(held);
            held = 0;
            return;
        }
        if (wait > 0) {
            --wait;
            return;
        }
        switch (stage) {
        case 0: // the start screen
            if (zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE)
                Click(btn_Editor, 1);
            break;
        case 1: // the editor menu: the track level
            if (track->mode == CMODE_EDITORMENU)
                Click(btn_Editor_ControlsTrack, 2);
            break;
        case 2: // editing: a tile from the palette, turned once, placed
            if (track->mode == CMODE_EDITOR && track->editlevel == 2) {
                ClickAt(screenW - 32, 64 + 64 * kTileSlot + 32, 1);
                stage = 3;
            }
            break;
        case 3:
            ClickAt(300, 300, 2);
            stage = 4;
            break;
        case 4:
            ClickAt(300, 300, 1);
            stage = 5;
            break;
        case 5:
            column = static_cast<int>(std::fabs(originx) + 300.0f) / 256;
            row = static_cast<int>(std::fabs(originy) + 300.0f) / 256;
            placed = Cell();
            Press(VKEY_ESCAPE);
            stage = 6;
            break;
        case 6: // the menu again: the name typed over "NewTrack", then saved
            if (track->mode == CMODE_EDITORMENU)
                Click(txt_Editor_TrackName, 7);
            break;
        case 7:
            Press(VKEY_END);
            stage = 8;
            break;
        case 8:
            if (!txt_Editor_TrackName->GetText().empty()) {
                Press(VKEY_BACK);
            } else {
                input::TestFeed().TypeUtf8(kTrackName);
                stage = 9;
            }
            break;
        case 9:
            Press(VKEY_RETURN);
            typedName = txt_Editor_TrackName->GetText();
            stage = 10;
            break;
        case 10:
            Click(btn_Editor_SaveTrack, 11);
            break;
        case 11: // back to editing, where Control and a click take the tile away
            savedListed = SavedRow() >= 0;
            Click(btn_Editor_Continue, 12);
            break;
        case 12:
            if (track->mode == CMODE_EDITOR) {
                input::TestFeed().KeyPress(VKEY_LCONTROL);
                ClickAt(300, 300, 1);
                stage = 13;
            }
            break;
        case 13:
            input::TestFeed().KeyRelease(VKEY_LCONTROL);
            removed = Cell().id == -1;
            Press(VKEY_ESCAPE);
            stage = 14;
            break;
        case 14: // the saved track chosen in the list, scrolled to with the wheel, and loaded
            if (track->mode == CMODE_EDITORMENU)
                ChooseSavedRow();
            break;
        case 15:
            Click(btn_Editor_LoadTrack, 16);
            break;
        case 16:
            loaded = Cell();
            loadedName = track->name;
            Click(btn_Editor_Exit, 17);
            break;
        case 17: // out of the editor; a question on the way is answered Yes
            if (zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE) {
                backAtStart = true;
                input::TestFeed().Close();
            } else {
                Press(VKEY_RETURN);
            }
            break;
        default:
            break;
        }
    }

    TTileData Cell() const { return track->tile_level[1][static_cast<size_t>(column)][static_cast<size_t>(row)]; }

    int frames = 0;
    int stage = 0;
    int column = 0, row = 0;
    TTileData placed{-1, 0, -1, -1};
    TTileData loaded{-1, 0, -1, -1};
    bool removed = false;
    bool savedListed = false;
    bool backAtStart = false;
    std::string typedName;
    std::string loadedName;

private:
    static int SavedRow() {
        for (int row = 0; row < tbl_Editor_LoadTrack->CountItems(); ++row)
            if (tbl_Editor_LoadTrack->GetText(row, 0) == kTrackName)
                return row;
        return -1;
    }
    // The list holds the tracks that came with the game as well: the wheel brings the saved
    // one into view, and a click selects it.
    void ChooseSavedRow() {
        const zel_TTable &table = *tbl_Editor_LoadTrack;
        const int row = SavedRow();
        if (row < 0)
            return;
        const int pitch = table.gIH + 2;
        const int top = table.AbsoluteY() + (table.gHeader != 0 ? pitch : 0);
        const int bottom = table.AbsoluteY() + static_cast<int>(table.gH);
        const int y = top + table.gOY + row * pitch + pitch / 2;
        input::TestFeed().MouseMove(table.AbsoluteX() + 20, std::clamp(y, top + 1, bottom - 1));
        if (y >= bottom) {
            input::TestFeed().Wheel(-1);
            return;
        }
        ClickAt(table.AbsoluteX() + 20, y, 1);
        stage = 15;
        wait = 3;
    }
    // Presses and lets go of a gadget's middle; the GUI reads the press in one frame and the
    // release in the next, and the event reaches its handler a frame later still.
    void Click(const zel_TGadget *gadget, int next) {
        if (!gadget)
            return;
        ClickAt(gadget->AbsoluteX() + static_cast<int>(gadget->gW) / 2,
                gadget->AbsoluteY() + static_cast<int>(gadget->gH) / 2, 1);
        stage = next;
        wait = 3;
    }
    void ClickAt(int x, int y, int button) {
        input::TestFeed().MouseMove(x, y);
        input::TestFeed().MousePress(button);
        held = button;
    }

    int wait = 0;
    int held = 0;
};

class TrackEditorSession : public kvtest::DisplayStartupTest {
protected:
    void TearDown() override {
        input::ClearAppTerminate();
        DisplayStartupTest::TearDown();
    }
};

TEST_F(TrackEditorSession, ATilePlacedAndSavedUnderANameComesBackWhenTheTrackIsLoaded) {
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");
    SetLauncherFrameHook([](int pass) {
        if (pass == 1) {
            input::TestFeed().KeyPress(VKEY_RETURN);
            input::TestFeed().KeyRelease(VKEY_RETURN);
        }
    });
    ASSERT_EQ(RunStartupBody(), 0);

    int now = 1000000;
    sys::SetClockSource([&now] { return now; });
    Player player;
    const auto frame = [&player, &now] {
        player.Frame();
        now += kFrameMs;
    };
    // Both loops draw every frame: the menus through their background, a session through its
    // on-screen messages.
    GetSessionHooks().drawFrontEndBackground = [frame] {
        frame();
        return DrawFrontEndBackground();
    };
    GetDrawHooks().drawMessages = [frame] {
        frame();
        TScreenMessage::DrawAll();
    };

    EXPECT_EQ(Main(), 0);
    sys::SetClockSource(nullptr);

    ASSERT_LE(player.frames, kFrameCap) << "stuck at stage " << player.stage;
    EXPECT_EQ(player.placed.id, kTileSlot) << "the tile picked in the palette";
    EXPECT_EQ(player.placed.rotation, 90) << "turned once with the right button";
    EXPECT_EQ(player.typedName, kTrackName);
    EXPECT_TRUE(player.savedListed) << "the saved track is listed for loading";
    EXPECT_TRUE(player.removed);
    EXPECT_EQ(player.loadedName, kTrackName);
    EXPECT_EQ(player.loaded.id, player.placed.id);
    EXPECT_EQ(player.loaded.rotation, player.placed.rotation);
    EXPECT_TRUE(player.backAtStart);
    EXPECT_EQ(track->editing, 0);
    EXPECT_TRUE(!TCar::list || TCar::list->empty()) << "the editor's cars are released";
    EXPECT_FALSE(db.IsOpen());

    // The file holds the tile where it was placed.
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(io::LoadBytes(UserFolder() + "Tracks/" + kTrackName + ".trk", bytes));
    auto fromDisk = TTrack::CreateWithTileSet(nullptr);
    DecodeTrack(*fromDisk, bytes.data(), bytes.size());
    const TTileData &cell =
        fromDisk->tile_level[1][static_cast<size_t>(player.column)][static_cast<size_t>(player.row)];
    EXPECT_EQ(cell.id, kTileSlot);
    EXPECT_EQ(cell.rotation, 90);
}

} // namespace
