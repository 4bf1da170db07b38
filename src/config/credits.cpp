/*
 * Splits a built-in text into lines and hands them one at a time to the message hook. LoadCredits
 * appends to the shared list, which DoCredits walks with a position and a time kept between calls;
 * ResetCredits clears only those two, not the list.
 */
#include "config/credits.h"

#include "config/config_hooks.h"
#include "config/display.h"
#include "platform/log.h"
#include "platform/stream.h"

std::vector<std::string> credits;

namespace {

constexpr int kInterval = 5000;
constexpr int kShownFor = 3000;
constexpr int kSmallFont = 1;

struct Ticker {
    int lastShown = 0;
    size_t next = 0;
};

Ticker &State() {
    static Ticker ticker;
    return ticker;
}

} // namespace

int LoadCredits() {
    sys::LogLine("LoadCredits");
    std::vector<unsigned char> bytes;
    if (!io::LoadBytes("incbin::Inc/Credits.txt", bytes)) {
        // The ticker is decoration: without its text the start screen simply shows none.
        sys::LogLine("Could not open file: Credits.txt");
        return 0;
    }
    std::string line;
    bool pending = false;
    for (unsigned char c : bytes) {
        if (c == '\n') {
            credits.push_back(std::move(line));
            // A moved-from string has unspecified contents, so it is emptied before it collects
            // the next line.
            line.clear();
            pending = false;
        } else {
            if (c != '\r') {
                line += static_cast<char>(c);
            }
            // Marks an unfinished last line, so "a\nb" and "a\nb\n" both give two lines.
            pending = true;
        }
    }
    if (pending) {
        credits.push_back(std::move(line));
    }
    sys::LogLine("CreditsLoaded");
    return 0;
}

int DoCredits() {
    Ticker &t = State();
    if (credits.empty()) {
        return 0;
    }
    ConfigHooks &hooks = GetConfigHooks();
    const int now = hooks.gameClock();
    // The comparison is strict and lastShown starts at 0, so the first line waits too: at 5000
    // nothing shows, at 5001 it does.
    if (!(now - t.lastShown > kInterval)) {
        return 0;
    }
    if (t.next >= credits.size()) {
        t.next = 0;
    }
    const std::string &line = credits[t.next];
    ++t.next;
    t.lastShown = now;
    if (t.next >= credits.size()) {
        t.next = 0;
    }
    hooks.screenMessage(screenW / 4, screenH - 78, line, kShownFor, kSmallFont, 1);
    return 0;
}

void ResetCredits() {
    State().lastShown = 0;
    State().next = 0;
}
