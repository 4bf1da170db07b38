#pragma once
// What the career rows need from the rest of the game: the message box, the title bar, floating
// messages, relationships, the balance panel and the debug switch. Their owners install them at
// start-up; until then each has a harmless default (message boxes answer their first button),
// and tests replace them to watch the calls.
#include <functional>
#include <string>
#include <string_view>

#include "platform/graphics.h"

struct TCareerServices {
    // DoMessage(key, kind, item, yes label, no label, amount, text field): 1 for the first
    // button (or Enter), 0 for the second (or Escape).
    std::function<int(std::string_view key, int kind, std::string_view item, std::string_view yes, std::string_view no,
                      std::string_view amount, int textField)>
        doMessage;
    // UpdateProgressTitle(): the cash on the title bar.
    std::function<int()> updateProgressTitle;
    // TScreenMessage.Create(x, y, text, picture, duration, font size, centre picture).
    std::function<int(int x, int y, std::string_view text, gfx::ImageRef picture, int duration, int fontSize,
                      int centre)>
        screenMessage;
    // UpdateRelationship(id, change, save).
    std::function<int(int id, float change, int save)> updateRelationship;
    // SetUpPanel_Balance().
    std::function<int()> setUpPanelBalance;
    // gDebugMode, read from the settings at start-up.
    std::function<int()> debugMode;
    // imgCash, the picture shown with a gain.
    std::function<gfx::ImageRef()> cashImage;
};

// The services in use; every member is set (defaults included).
TCareerServices &CareerServices();
// Puts the defaults back.
void ResetCareerServices();
