#pragma once
// What saving a replay asks of the message box above it: the text of the box's one-line field,
// emptied before the name question and read after it. Start-up installs the real calls; until
// then the stand-ins keep the text here and note in the log that they are not wired.
#include <string>
#include <vector>

#include "platform/hook.h"

struct ReplayHooks {
    ReplayHooks();

    // txt_MessageBox_Txt.SetText and GetText.
    sys::Hook<void(const std::string &text)> setMessageBoxText;
    sys::Hook<std::string()> messageBoxText;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

ReplayHooks &GetReplayHooks();
// Every hook back on its stand-in.
void ResetReplayHooks();
