#pragma once
// A GUI toolkit test: the recording display, the input feed and a fresh toolkit per test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "support/gl_fixture.h"
#include "zel/event.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace zeltest {

struct PolledEvent {
    int id = 0;
    std::string source;
    int data = 0, x = 0, y = 0;
};

class ZelTest : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        kvtest::RecordingDisplayTest::SetUp();
        input::UseFeed(true);
        zel_ResetToolkit();
    }
    void TearDown() override {
        zel_ResetToolkit();
        input::UseFeed(false);
        kvtest::RecordingDisplayTest::TearDown();
    }

    static void MoveMouse(int x, int y) { input::TestFeed().MouseMove(x, y); }
    static void Press() { input::TestFeed().MousePress(1); }
    static void Release() { input::TestFeed().MouseRelease(1); }

    // Drains the queue, oldest first.
    static std::vector<PolledEvent> Drain() {
        std::vector<PolledEvent> events;
        while (zel_PollEvent() != 0)
            events.push_back({zel_EventID(), zel_EventSourceName(), zel_EventData(), zel_EventX(), zel_EventY()});
        return events;
    }
    // Drains the queue and keeps the ids of events other than MouseOver.
    static std::vector<int> DrainIds() {
        std::vector<int> ids;
        for (const PolledEvent &e : Drain())
            if (e.id != EVENT_MOUSEOVER)
                ids.push_back(e.id);
        return ids;
    }
    static int CountEvents(const std::vector<PolledEvent> &events, int id, const std::string &source) {
        int n = 0;
        for (const PolledEvent &e : events)
            n += (e.id == id && e.source == source) ? 1 : 0;
        return n;
    }
};

// A gadget test's stage: one screen showing one full-window panel for the gadgets under test.
class ZelPanelTest : public ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        ShowPanel();
    }
    // Makes the screen and its panel and shows them; a test that wants the skin loads it first.
    void ShowPanel(const std::string &screenName = "screen_a", const std::string &family = "",
                   const std::string &panelName = "pan") {
        screen = zel_CreateScreen(screenName, family);
        panel = zel_CreatePanel(panelName, 0, 0, 800, 600, nullptr);
        screen->AddPanel(panel);
        zel_SetScreen(screen);
    }
    // Presses and lets go at one spot, a frame each.
    static void Click(int x, int y) {
        MoveMouse(x, y);
        Press();
        zel_Refresh();
        Release();
        zel_Refresh();
    }
    zel_TScreen *screen = nullptr;
    zel_TPanel *panel = nullptr;
};

// The same stage for gadgets whose size or look comes from the test skin.
class ZelSkinnedPanelTest : public ZelPanelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        zel_LoadSkin(KV_FIXTURES_DIR "/skin");
        ShowPanel();
    }
};

} // namespace zeltest
