#pragma once
// The shipped skin loaded and every gadget reference bound, on the recording display, with the
// input feed in place of the devices. Each front-end frame (DoDisplay) calls OnFrame with its
// number from 1, before the GUI's frame, as a player's hands would act between two frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/display.h"
#include "config/folders.h"
#include "config/interface_sounds.h"
#include "locale/locale.h"
#include "online/online.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "startup/gadget_wiring.h"
#include "support/gl_fixture.h"
#include "zel/event.h"
#include "zel/gui.h"
#include "zel/xml_loader.h"

namespace kvtest {

class ShippedSkinTest : public RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        zel_ResetToolkit();
        savedAppLoc_ = gAppLoc;
        gAppLoc = KV_SOURCE_DIR "/data/";
        LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
        SetCurrentLocale("en");
        zel_Initialise_XML();
        zel_LoadSkin(gAppLoc + "Skin");
        zel_ParseGUI();
        BindGadgetReferences();
        TOnline::SetUpOnline();
        // Setting up the gadgets posted their own change events; a test starts on an empty queue,
        // since a handler that refreshes a panel drops whatever is still queued.
        while (zel_PollEvent() != 0) {
        }
        screenW = 800;
        screenH = 600;
        input::UseFeed(true);
        GetSessionHooks().drawFrontEndBackground = [this] {
            ++frames;
            if (frames > kFrameCap) {
                input::TestFeed().Close(); // a box nobody can answer must not hang the test
            }
            if (onFrame) {
                onFrame(frames);
            }
            return 0;
        };
        // The interface sounds on a silent device: a click lasts minutes, so a click asked for is
        // still heard when the test looks; the open sound is left out unless a test wants it.
        audio::InitSilentForTests();
        chn_FX = audio::AllocChannel();
        snd_Click = LongSound();
    }
    void TearDown() override {
        ResetSessionHooks();
        ResetStarterHooks();
        ResetInterfaceSounds();
        input::UseFeed(false);
        zel_ResetToolkit();
        ResetLocaleState();
        gAppLoc = savedAppLoc_;
        RecordingDisplayTest::TearDown();
    }

    static constexpr int kFrameCap = 500;
    int frames = 0;
    std::function<void(int frame)> onFrame;
    // Ten minutes of silence at a low rate.
    static audio::SoundRef LongSound() { return audio::CreateSound(std::vector<short>(60000, 0), 1, 100); }
    // An interface sound plays on the effects channel.
    static bool SoundHeard() { return audio::ChannelPlaying(chn_FX); }

private:
    std::string savedAppLoc_;
};

// A click of the left button over a gadget's middle, pressed on one frame and let go on the
// next, as the pointer gives it.
inline void ClickAt(const zel_TGadget &gadget, int frame, int pressFrame) {
    if (frame == pressFrame) {
        input::TestFeed().MouseMove(gadget.AbsoluteX() + static_cast<int>(gadget.gW) / 2,
                                    gadget.AbsoluteY() + static_cast<int>(gadget.gH) / 2);
        input::TestFeed().MousePress(1);
    } else if (frame == pressFrame + 1) {
        input::TestFeed().MouseRelease(1);
    }
}

} // namespace kvtest
