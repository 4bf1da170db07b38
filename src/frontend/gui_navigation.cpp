#include "frontend/gui_navigation.h"

#include <cmath>

#include "config/control_codes.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "online/online.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/car_lookup.h"
#include "race/session_over.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/gui_setup.h"

int bNavStickLatched = 0;
int bNavRaceWasOver = 0;
int bNavWasTyping = 0;

namespace {

// Past this the stick moves the pointer; back inside the centre zone it may move it again. The
// gap between the two keeps a stick held near the edge from moving it twice.
constexpr float kStickMove = 0.6f;
constexpr float kStickCentre = 0.5f;

enum Direction { kAny = 0, kUp = 1, kRight = 2, kDown = 3, kLeft = 4 };

bool Typing(const zel_TTextField *field) {
    return field && field->gMode == zel_TTextField::INPUT_MODE;
}

// While a text is typed the arrows and Space belong to it. In the lobby's chat, Delete empties
// the line. Any line clicked into counts, not only the named ones: the editor's names and the
// pop-up boxes type the same letters.
bool SomeLineTyped() {
    for (const zel_TTextField *field :
         {txt_MessageBox_Txt, txt_NewPlayer_Name, txt_NewPlayer_POB, txt_NewPlayer_SaveName})
        if (Typing(field))
            return true;
    if (Typing(TOnline::txt_Online_Chat)) {
        if (input::KeyHit(VKEY_DELETE) != 0)
            TOnline::ResetChatBox(1);
        return true;
    }
    return Typing(dynamic_cast<const zel_TTextField *>(zel_GUI::gActiveGadget));
}

// The navigation's presses are left alone while the line is typed (the line reads some of them
// itself), so they pile up; the look after the line closes (Enter sent the chat line) throws
// them away instead of pressing whatever button lies nearest.
bool TextTakesTheKeys() {
    if (SomeLineTyped()) {
        bNavWasTyping = 1;
        return true;
    }
    if (bNavWasTyping == 0)
        return false;
    bNavWasTyping = 0;
    for (int action : {CONTROL_ACCELERATE, CONTROL_BRAKE, CONTROL_LEFT, CONTROL_RIGHT, CONTROL_INFO, CONTROL_KERS})
        ButtonHit(action);
    return true;
}

// Sessions drive with these controls: the GUI may take them only while nothing is driven.
bool SessionTakesTheControls() {
    const int mode = track ? track->mode : CMODE_NONE;
    if (zel_ScreenName() != "screen_raceinfo" && mode != CMODE_NONE && mode != CMODE_PAUSED)
        return true;
    // The editor's menu and a replay have controls of their own, whatever screen shows.
    if (mode == CMODE_EDITOR || mode == CMODE_EDITORMENU || mode == CMODE_REPLAY)
        return true;
    if (mode != CMODE_DRIVING)
        return false;
    // The results screen of a driving session: only once the player's own session is over, and
    // the presses still held from driving the last lap are not taken for a choice.
    const TCarRef car = SelectHumanCar();
    if (!car)
        return false;
    const int over = RaceIsOver(*car);
    if (bNavRaceWasOver == 0 && over == 1) {
        bNavRaceWasOver = 1;
        MyFlushJoy(1);
        return true;
    }
    bNavRaceWasOver = over;
    return over == 0;
}

bool StickMode() {
    for (int action : {CONTROL_LEFT, CONTROL_RIGHT, CONTROL_ACCELERATE, CONTROL_BRAKE})
        if (OpControls[static_cast<size_t>(action)] <= -100)
            return true;
    return false;
}

zel_TButton *Closest(int direction, zel_TGadget *restrictTo) {
    return zel_GetClosestButton(input::MouseX(), input::MouseY(), direction, restrictTo);
}

// Each deflection replaces the target, so on a diagonal the last of up, down, left, right
// decides, even when it finds nothing.
zel_TButton *StickTarget(zel_TGadget *restrictTo) {
    const float x = input::JoyX(0);
    const float y = input::JoyY(0);
    if (std::fabs(x) < kStickCentre && std::fabs(y) < kStickCentre)
        bNavStickLatched = 0;
    if (bNavStickLatched != 0)
        return nullptr;
    zel_TButton *target = nullptr;
    if (y < -kStickMove)
        target = Closest(kUp, restrictTo);
    if (y > kStickMove)
        target = Closest(kDown, restrictTo);
    if (x < -kStickMove)
        target = Closest(kLeft, restrictTo);
    if (x > kStickMove)
        target = Closest(kRight, restrictTo);
    if (target)
        bNavStickLatched = 1;
    return target;
}

// Every control is asked on every call, so no hit is left over for a later one.
zel_TButton *ControlTarget(zel_TGadget *restrictTo) {
    zel_TButton *target = nullptr;
    if (ButtonHit(CONTROL_ACCELERATE) != 0)
        target = Closest(kUp, restrictTo);
    if (ButtonHit(CONTROL_BRAKE) != 0)
        target = Closest(kDown, restrictTo);
    if (ButtonHit(CONTROL_LEFT) != 0)
        target = Closest(kLeft, restrictTo);
    if (ButtonHit(CONTROL_RIGHT) != 0)
        target = Closest(kRight, restrictTo);
    return target;
}

void PointAt(const zel_TButton &button) {
    input::MoveMouse(static_cast<int>(static_cast<float>(button.AbsoluteX()) + button.gW / 2.0f),
                     static_cast<int>(static_cast<float>(button.AbsoluteY()) + button.gH / 2.0f));
}

bool BindsAControl(const zel_TButton *button) {
    for (const zel_TButton *binding : {btn_Options_Left, btn_Options_Right, btn_Options_Up, btn_Options_Down,
                                       btn_Options_Pause, btn_Options_Info, btn_Options_Kers})
        if (binding && button == binding)
            return true;
    return false;
}

} // namespace

int CheckZelButtonControls(zel_TGadget *restrictTo) {
    if (input::AppSuspended() || TextTakesTheKeys() || SessionTakesTheControls())
        return 0;

    zel_TButton *target = StickMode() ? StickTarget(restrictTo) : ControlTarget(restrictTo);
    if (target)
        PointAt(*target);

    // KERS is asked only when info was not hit.
    if (ButtonHit(CONTROL_INFO) == 0 && ButtonHit(CONTROL_KERS) == 0)
        return 0;
    zel_TButton *pressed = Closest(kAny, restrictTo);
    if (!pressed)
        return 0;
    // The key that pressed must not become the new binding that the click asks for.
    if (BindsAControl(pressed))
        MyFlushJoy(1);
    PointAt(*pressed);
    zel_TEvent::Create(EVENT_GADGETSELECT, pressed, 0, 0, 0);
    return 0;
}

void ResetNavigationState() {
    bNavStickLatched = 0;
    bNavRaceWasOver = 0;
    bNavWasTyping = 0;
}
