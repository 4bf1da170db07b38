/*
 * Keeps language codes and display modes in the order of the launcher's list items, so a selected
 * item number serves directly as an index here.
 */
#include "startup/launcher/launcher_lists.h"

#include "config/config_reader.h"
#include "config/debug_trace.h"

std::vector<std::string> locales;
std::vector<std::unique_ptr<TMyGfxModes>> TMyGfxModes::list;

int GetLanguageNum(std::string_view code) {
    for (size_t i = 0; i < locales.size(); ++i) {
        if (locales[i] == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string GetLanguageName(int index) {
    if (locales.empty()) {
        return "en";
    }
    // With three codes, 7 becomes 2 and -1 becomes 0; an empty list has to return earlier, as its
    // upper bound would be -1.
    ValidateMinMax(index, 0, static_cast<int>(locales.size()) - 1);
    return locales[static_cast<size_t>(index)];
}

int TMyGfxModes::Create(int w, int h) {
    DebugTrace("TMyGfxModes.Create");
    auto mode = std::make_unique<TMyGfxModes>();
    mode->w = w;
    mode->h = h;
    list.push_back(std::move(mode));
    return 0;
}

int TMyGfxModes::OnListAlready(int w, int h) {
    DebugTrace("TMyGfxModes.OnlistAlready");
    for (const auto &mode : list) {
        if (mode->w == w && mode->h == h) {
            return 1;
        }
    }
    return 0;
}
