#pragma once
// The tooltips of the picture buttons that start-up makes in code: they have no caption, so the
// GUI shows a text from the language file beside the pointer while it rests on one. Buttons made
// from the skin's layout files have captions and no tooltip.
#include <span>

class zel_TButton;

struct ToolTip {
    zel_TButton *const *button;
    const char *key; // a like button shares its key: the same action reads the same
};

// Every code-made button with its tooltip's language key, in the order they are set.
std::span<const ToolTip> ToolTips();

// Sets every tooltip of ToolTips() from the current language ("@" and the key where the file
// lacks it). The start screen calls it each time it is set up.
void SetUpToolTips();
