#include "frontend/dialogs/message_box.h"

#include <string>

#include "config/control_codes.h"
#include "config/display.h"
#include "config/interface_sounds.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "locale/locale.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/printable_text.h"
#include "race/session/main_loop.h"
#include "track/editor_gadgets.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

int bMessageBoxIsUp = 0;

namespace {

std::vector<zel_TTextField **> DialogsOwnFields() {
    return {&txt_Editor_TrackName, &txt_Editor_TrackMap, &txt_MessageBox_Txt};
}

std::vector<zel_TTextField **> gEditColouredFields = DialogsOwnFields();

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

int Half(float size) {
    return static_cast<int>(size / 2.0f);
}

void SetUpVeil() {
    if (!pan_MessageBoxBack) {
        return;
    }
    pan_MessageBoxBack->SetAlpha(0.5f);
    // Ten pixels to spare on every side, so no edge of the display shows through.
    pan_MessageBoxBack->SetDimensions(screenW + 20, screenH + 20);
    pan_MessageBoxBack->PositionGadget(-10, -10);
}

void SetUpBox() {
    if (!pan_MessageBoxFore) {
        return;
    }
    pan_MessageBoxFore->SetAlpha(1.0f);
    pan_MessageBoxFore->PositionGadget(
        static_cast<int>(static_cast<float>(screenW / 2) - pan_MessageBoxFore->gW / 2.0f),
        static_cast<int>(static_cast<float>(screenH / 2) - pan_MessageBoxFore->gH / 2.0f));
}

void SetUpButtons(int type, std::string_view yesLabel, std::string_view noLabel) {
    // A one-button box before may have centred the first button.
    if (btn_MessageBox_Yes) {
        btn_MessageBox_Yes->PositionGadget(10, static_cast<int>(btn_MessageBox_Yes->gY));
    }
    if (type == 1) {
        if (btn_MessageBox_Yes) {
            btn_MessageBox_Yes->SetText(yesLabel.empty() ? GetLocaleText("Yes") : std::string(yesLabel));
            btn_MessageBox_Yes->Show();
        }
        if (btn_MessageBox_No) {
            btn_MessageBox_No->SetText(noLabel.empty() ? GetLocaleText("No") : std::string(noLabel));
            btn_MessageBox_No->Show();
        }
        return;
    }
    if (btn_MessageBox_Yes) {
        btn_MessageBox_Yes->SetText(GetLocaleText("OK"));
        const int boxWidth = pan_MessageBoxFore ? Half(pan_MessageBoxFore->gW) : 0;
        btn_MessageBox_Yes->PositionGadget(boxWidth - Half(btn_MessageBox_Yes->gW),
                                           static_cast<int>(btn_MessageBox_Yes->gY));
        btn_MessageBox_Yes->Show();
    }
    if (btn_MessageBox_No) {
        btn_MessageBox_No->Hide();
    }
}

// The events of one frame: sounds for the box's own, the answer for a click on a button.
int TakeEvents(int answer) {
    while (zel_PollEvent() != 0) {
        const int id = zel_EventID();
        if (id == EVENT_GADGETOPEN || id == EVENT_GADGETCLOSE) {
            PlayInterfaceSound(snd_Open);
        } else if (id == EVENT_GADGETSELECT) {
            PlayInterfaceSound(snd_Click);
            const zel_TGadget *source = zel_EventSource();
            if (source && source == btn_MessageBox_Yes) {
                answer = 1;
            } else if (source && source == btn_MessageBox_No) {
                answer = 0;
            }
        }
    }
    return answer;
}

void DiscardEvents() {
    while (zel_PollEvent() != 0) {
    }
}

} // namespace

int DoMessage(std::string_view key, int type, std::string_view item, std::string_view yesLabel,
              std::string_view noLabel, std::string_view amount, int withTextField) {
    // The press that led here must not answer the box.
    MyFlushJoy(1);
    bMessageBoxIsUp = 1;
    SetUpVeil();
    SetUpBox();
    if (txt_MessageBox_Txt) {
        txt_MessageBox_Txt->Hide();
        if (withTextField != 0) {
            txt_MessageBox_Txt->Show();
        }
    }
    SetUpButtons(type, yesLabel, noLabel);
    if (lbl_MessageBox_Description) {
        // The item is often a name read from a file: only its printable part is shown, and not
        // at any length.
        lbl_MessageBox_Description->SetText(
            ReplaceAll(ReplaceAll(GetLocaleText(key), "$item", sys::PrintableText(item)), "$amount", amount));
    }
    zel_OpenPopUp("pan_messageboxback");
    zel_OpenPopUp("pan_messageboxfore");
    // A box that asks for a name takes it at once: the player types without clicking in first.
    if (txt_MessageBox_Txt && withTextField != 0) {
        txt_MessageBox_Txt->Activate();
    }

    int answer = -1;
    while (answer < 0) {
        DoDisplay();
        // The other machines of an online game must not take this machine for gone meanwhile.
        GetDialogHooks().serviceNetwork();
        // Only the box's own buttons can be chosen; a press answers the box in this pass.
        GetDialogHooks().buttonControls(pan_MessageBoxFore);
        if (input::KeyHit(VKEY_RETURN) != 0) {
            answer = 1;
        }
        // After Enter, so that Escape wins when both came in one frame.
        if (input::KeyHit(VKEY_ESCAPE) != 0) {
            answer = 0;
        }
        CheckTextBoxModes();
        // After the keys, so that a click decides over a key of the same frame.
        answer = TakeEvents(answer);
        // A window closed under the box is taken as Escape, so the program can still end.
        if (answer < 0 && input::AppTerminate()) {
            answer = 0;
        }
    }

    if (txt_MessageBox_Txt) {
        txt_MessageBox_Txt->Deactivate();
    }
    zel_ClosePopUp("pan_messageboxfore");
    zel_ClosePopUp("pan_messageboxback");
    // The answering click reaches no handler of the screen behind.
    DiscardEvents();
    MyFlushJoy(1);
    bMessageBoxIsUp = 0;
    return answer == 1 ? 1 : 0;
}

int CheckTextBoxModes() {
    for (zel_TTextField **reference : gEditColouredFields) {
        zel_TTextField *field = reference ? *reference : nullptr;
        if (!field) {
            continue;
        }
        if (field->gMode == zel_TTextField::IDLE_MODE) {
            field->SetColour(200, 200, 200);
        } else if (field->gMode == zel_TTextField::INPUT_MODE) {
            field->SetColour(255, 0, 0);
        }
    }
    return 0;
}

void SetEditColouredFields(std::vector<zel_TTextField **> fields) {
    gEditColouredFields = std::move(fields);
}

void ResetMessageBoxState() {
    bMessageBoxIsUp = 0;
    gEditColouredFields = DialogsOwnFields();
}
