#pragma once
// Timed floating notices over every frame, race or front end: a text, a picture or both at a
// point of the screen, fading in over the first quarter of their time, growing from 1.0 to 1.5
// and fading out over the last quarter. Messages for the same point wait their turn: each one
// starts 500 ms after the one before it in the list ends. Everything runs on the game clock, so
// a pause taken out of the clock also holds the messages where they stood.
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "platform/image_handle.h"

class TScreenMessage {
public:
    int x = 0;
    int y = 0;
    std::string message;
    int fntsize = 0; // 1 small, 2 medium
    gfx::ImageRef img;
    int starttime = 0;
    int delaytime = 0;
    int finishtime = 0;
    float alfa = 0.0f;
    float scl = 0.0f;

    // Live messages in creation order; absent until the first Create. Code that walks it treats
    // an absent list as empty, and may remove messages from it.
    static std::optional<std::list<std::shared_ptr<TScreenMessage>>> list;

    // x or y of 0 stands for the default anchor: the screen's horizontal centre, and 230 pixels
    // below its vertical centre. Euro and pound signs are dropped from the text. A picture given
    // with centre not 0 is centred on its anchor from now on, wherever else it is drawn.
    static int Create(int x, int y, const std::string &text, const gfx::ImageRef &picture, int durationMs, int fontSize,
                      int centre);
    // Draws every message due now and drops the ones that have ended; scale and alpha back to 1.
    static int DrawAll();
    static int ClearAll();

    // One message at the game clock now; false once it has ended and must leave the list.
    bool Draw(int now);
};

// The text with every euro and pound sign taken out.
std::string StripMoneySigns(const std::string &text);

// Back to program start: no list at all.
void ResetScreenMessages();
