// The track editor as a player meets it, on the real GL display and driven only with fed mouse
// clicks and keys: from the start screen's Editor button into the editor menu, a tile picked in
// the palette, turned and placed on the track, the track saved under a typed name, the tile
// taken away again, the saved track loaded back with the tile in place, and out to the start
// screen. A track of the game's loaded, edited and test-driven with letters pressed on the way,
// then saved under a name typed into the menu's name field as the menu opens. And a new track
// built in the editor of a fresh run and test-driven at once.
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
#include "frontend/front_gadgets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/stream.h"
#include "platform/user_file.h"
#include "race/car_lookup.h"
#include "race/draw/camera.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/editor_gadgets.h"
#include "track/terrain_lookup.h"
#include "track/tile_geometry.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {

using kvtest::OnEveryFrame;
using kvtest::Press;

constexpr int kFrameMs = 25; // one fixed step of the race loop per frame
constexpr int kFrameCap = 4000;
constexpr int kTileSlot = 1; // the second tile of the palette's first page
const char *const kTrackName = "Hairpin";
constexpr int kKeyE = VKEY_A + 4;  // the test drive
constexpr int kKeyR = VKEY_A + 17; // pieces unturned
constexpr int kKeyQ = VKEY_A + 16;
constexpr int kKeyZ = VKEY_A + 25;

// What the player's hands do, one action per frame, in the order a player would do them. Each
// stage waits for what the game shows before it acts.
class Hands {
public:
    virtual ~Hands() = default;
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
        Act();
    }

    int frames = 0;
    int stage = 0;

protected:
    virtual void Act() = 0;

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

    static int TrackRow(const std::string &name) {
        for (int row = 0; row < tbl_Editor_LoadTrack->CountItems(); ++row)
            if (tbl_Editor_LoadTrack->GetText(row, 0) == name)
                return row;
        return -1;
    }
    // The list holds the tracks that came with the game as well as the player's: the wheel
    // brings the track into view, and a click selects it.
    void ChooseTrack(const std::string &name, int next) {
        const zel_TTable &table = *tbl_Editor_LoadTrack;
        const int row = TrackRow(name);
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
        stage = next;
        wait = 3;
    }
    // A key as a keyboard gives it: the press, the character it types, the release.
    static void TypeKey(int key, const char *typed) {
        input::TestFeed().KeyPress(key);
        input::TestFeed().TypeUtf8(typed);
        input::TestFeed().KeyRelease(key);
    }

    int wait = 0;

private:
    int held = 0;
};

class Player : public Hands {
public:
    TTileData Cell() const { return track->tile_level[1][static_cast<size_t>(column)][static_cast<size_t>(row)]; }

    int column = 0, row = 0;
    TTileData placed{-1, 0, -1, -1};
    TTileData loaded{-1, 0, -1, -1};
    bool removed = false;
    bool savedListed = false;
    bool backAtStart = false;
    std::string typedName;
    std::string loadedName;

protected:
    void Act() override {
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
            savedListed = TrackRow(kTrackName) >= 0;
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
                ChooseTrack(kTrackName, 15);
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
};

// A track of the game's loaded and edited, letters, Backspace and E pressed in the edit view
// and on its test drive, back to the menu with Escape twice, a suffix typed into the name field
// at once (the menu gives it the keys as it opens) and the track saved.
class Renamer : public Hands {
public:
    static constexpr const char *kLoaded = "01_Bahrain";
    static constexpr const char *kTyped = "_Night";

    std::vector<std::string> tracksBefore;
    std::string loadedName;
    std::string menuName;
    bool typingAtOnce = false;
    std::string typedName;

protected:
    void Act() override {
        switch (stage) {
        case 0:
            if (zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE) {
                tracksBefore = io::ListFiles(gSaveloc + "Tracks");
                Click(btn_Editor, 1);
            }
            break;
        case 1:
            if (track->mode == CMODE_EDITORMENU)
                ChooseTrack(kLoaded, 2);
            break;
        case 2:
            Click(btn_Editor_LoadTrack, 3);
            break;
        case 3:
            loadedName = txt_Editor_TrackName->GetText();
            Click(btn_Editor_Continue, 4);
            break;
        case 4:
            if (track->mode == CMODE_EDITOR)
                PressStrayKeys(5);
            break;
        case 5:
            TypeKey(kKeyE, "e");
            stage = 6;
            break;
        case 6:
            if (track->mode == CMODE_DRIVING)
                PressStrayKeys(7);
            break;
        case 7:
            Press(VKEY_ESCAPE);
            stage = 8;
            break;
        case 8:
            if (track->mode == CMODE_EDITOR) {
                Press(VKEY_ESCAPE);
                stage = 9;
            }
            break;
        case 9:
            if (track->mode == CMODE_EDITORMENU) {
                menuName = txt_Editor_TrackName->GetText();
                typingAtOnce = txt_Editor_TrackName->gMode == zel_TTextField::INPUT_MODE;
                input::TestFeed().TypeUtf8(kTyped);
                stage = 10;
                wait = 2;
            }
            break;
        case 10:
            typedName = txt_Editor_TrackName->GetText();
            Click(btn_Editor_SaveTrack, 11);
            break;
        case 11:
            input::TestFeed().Close();
            stage = 12;
            break;
        default:
            break;
        }
    }

private:
    // None of them is a key of the edit view or of the drive.
    void PressStrayKeys(int next) {
        TypeKey(kKeyQ, "q");
        Press(VKEY_BACK);
        TypeKey(kKeyZ, "z");
        stage = next;
        wait = 2;
    }
};

// A new track built under the player's car from the parts a test drive needs (a grid piece and a
// checkpoint line), then driven with E.
class TestDriver : public Hands {
public:
    bool patternsAtStart = true;
    TTileData laid{-1, 0, -1, -1};
    int drivingFrames = 0;
    int surface = -1;

protected:
    void Act() override {
        const TCarRef car = SelectHumanCar();
        // The editor makes the player's car with its other cars; past that the hands wait for it.
        if (stage > 2 && !car)
            return;
        // Where the car shows on the screen: the map's corner shows at the view's origin.
        const int carX = car ? static_cast<int>(car->x + originx) : 0;
        const int carY = car ? static_cast<int>(car->y + originy) : 0;
        switch (stage) {
        case 0: // the start screen of a run that has loaded no track
            if (zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE) {
                patternsAtStart = AnyPattern();
                Click(btn_Editor, 1);
            }
            break;
        case 1:
            if (track->mode == CMODE_EDITORMENU)
                Click(btn_Editor_ControlsTrack, 2);
            break;
        case 2: // the track level, unturned pieces, the car brought into view with the arrows
            if (track->mode == CMODE_EDITOR && track->editlevel == 2 && car) {
                Press(kKeyR);
                stage = 3;
            }
            break;
        case 3: {
            const bool below = carY > screenH - 128;
            const bool right = carX > screenW - 192;
            Hold(VKEY_DOWN, below);
            Hold(VKEY_RIGHT, right);
            if (!below && !right)
                stage = 4;
            break;
        }
        case 4: { // the grid piece from its page of the palette, laid where the car stands
            const int perPage = std::max(TTileSet::tilesperpage, 1);
            if (track->tileset->page != kGridId / perPage) {
                ClickAt(screenW - 32, 32, 1);
            } else {
                ClickAt(screenW - 32, 64 + 64 * (kGridId % perPage) + 32, 1);
                stage = 5;
            }
            break;
        }
        case 5:
            ClickAt(carX, carY, 1);
            stage = 6;
            break;
        case 6:
            laid = track->tile_level[1][static_cast<size_t>(car->x / 256)][static_cast<size_t>(car->y / 256)];
            Press(VKEY_ESCAPE);
            stage = 7;
            break;
        case 7: // a checkpoint line across the road ahead of the car
            if (track->mode == CMODE_EDITORMENU)
                Click(btn_Editor_ControlsCheckPoints, 8);
            break;
        case 8:
            if (track->mode == CMODE_EDITOR && track->editlevel == 4) {
                ClickAt(carX + 128, std::max(carY - 100, 8), 1);
                stage = 9;
            }
            break;
        case 9:
            ClickAt(carX + 128, std::min(carY + 100, screenH - 8), 1);
            stage = 10;
            break;
        case 10:
            Press(kKeyE);
            stage = 11;
            break;
        case 11: // a few steps of the drive, and the window closed
            if (track->mode == CMODE_DRIVING && ++drivingFrames == 4) {
                surface = car->terrain;
                input::TestFeed().Close();
                stage = 12;
            }
            break;
        default:
            break;
        }
    }

private:
    static constexpr int kGridId = tilegeo::GridTileId(0);

    static bool AnyPattern() {
        for (int level = 1; level <= 2; ++level)
            for (const TTile &tile : *track->tileset->LevelList(level))
                if (tile.imgpat)
                    return true;
        return false;
    }
    // Holds the key down while asked to, and lets it go once.
    void Hold(int key, bool down) {
        bool &held = key == VKEY_DOWN ? downHeld_ : rightHeld_;
        if (down && !held)
            input::TestFeed().KeyPress(key);
        else if (!down && held)
            input::TestFeed().KeyRelease(key);
        held = down;
    }

    bool downHeld_ = false;
    bool rightHeld_ = false;
};

class TrackEditorSession : public kvtest::DisplayStartupTest {
protected:
    void TearDown() override {
        input::ClearAppTerminate();
        DisplayStartupTest::TearDown();
    }

    // The game started in a small window and played by the hands until its window closes.
    void Play(Hands &hands) {
        WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");
        SetLauncherFrameHook([](int pass) {
            if (pass == 1)
                Press(VKEY_RETURN);
        });
        ASSERT_EQ(RunStartupBody(), 0);

        int now = 1000000;
        sys::SetClockSource([&now] { return now; });
        const auto frame = [&hands, &now] {
            hands.Frame();
            now += kFrameMs;
        };
        OnEveryFrame(frame);

        EXPECT_EQ(Main(), 0);
        sys::SetClockSource(nullptr);
        ASSERT_LE(hands.frames, kFrameCap) << "stuck at stage " << hands.stage;
    }
};

TEST_F(TrackEditorSession, ATilePlacedAndSavedUnderANameComesBackWhenTheTrackIsLoaded) {
    Player player;
    ASSERT_NO_FATAL_FAILURE(Play(player));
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

TEST_F(TrackEditorSession, KeysPressedWhileEditingAndDrivingStayOutOfTheTrackName) {
    Renamer player;
    ASSERT_NO_FATAL_FAILURE(Play(player));
    const std::string wanted = std::string(Renamer::kLoaded) + Renamer::kTyped;
    EXPECT_EQ(player.loadedName, Renamer::kLoaded);
    EXPECT_EQ(player.menuName, Renamer::kLoaded) << "the name as the menu opens again";
    EXPECT_TRUE(player.typingAtOnce);
    EXPECT_EQ(player.typedName, wanted);
    std::vector<std::string> saved;
    for (const std::string &name : io::ListFiles(UserFolder() + "Tracks"))
        if (std::find(player.tracksBefore.begin(), player.tracksBefore.end(), name) == player.tracksBefore.end())
            saved.push_back(name);
    EXPECT_EQ(saved, std::vector<std::string>{wanted + ".trk"});
}

// A suite of its own, so that it runs in a process where no track has been loaded.
class EditorTestDrive : public TrackEditorSession {};

TEST_F(EditorTestDrive, ANewTrackDrivenStraightFromTheEditorOfAFreshRunReadsItsTarmac) {
    TestDriver driver;
    ASSERT_NO_FATAL_FAILURE(Play(driver));
    EXPECT_FALSE(driver.patternsAtStart) << "the start screen waits for no terrain pattern";
    EXPECT_EQ(driver.laid.id, tilegeo::GridTileId(0)) << "the grid piece lies under the car";
    EXPECT_EQ(driver.laid.rotation, 0);
    EXPECT_EQ(driver.surface, kTerrainTarmac) << "the car on the grid piece stands on tarmac, not on grass";
}

} // namespace
