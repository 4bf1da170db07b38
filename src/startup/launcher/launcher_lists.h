#pragma once
// What the launcher's language and resolution lists stand for: the language codes on offer and
// the display modes, entry i of each being item i of its list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The language codes of the loaded language file, in the order the language list shows them.
extern std::vector<std::string> locales;

// The index of the first code equal to the text (case counts), -1 when none is.
int GetLanguageNum(std::string_view code);
// The code at the index, clamped into the list; "en" while the list is empty.
std::string GetLanguageName(int index);

// One display mode offered by the resolution list.
class TMyGfxModes {
public:
    int w = 0;
    int h = 0;

    // Entries in the order they were created; kept for the whole run.
    static std::vector<std::unique_ptr<TMyGfxModes>> list;

    static int Create(int w, int h);
    // 1 when an entry has this width and height, else 0.
    static int OnListAlready(int w, int h);
};
