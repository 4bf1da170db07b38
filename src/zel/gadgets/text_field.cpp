/*
 * Runs the life of a text field: a press or Activate switches it to INPUT_MODE, Update then
 * applies the waiting keys and characters to gText at gCursor, and Deactivate hands the result on.
 * gCursor counts characters while gText holds UTF-8 bytes, so edits convert between the two
 * through the zel_Utf8 helpers. Caret moves made through SetCursor end in Refresh, which derives
 * gCX, the caret's pixel offset in the text, and gTX, the scroll that keeps it in view. The field
 * also shares zel_GUI's active gadget, which has to be set and cleared together with gMode.
 */
#include "zel/gadgets/text_field.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "zel/gadgets/search_box.h"
#include "zel/gui.h"
#include "zel/render_state.h"
#include "zel/utf8.h"

zel_NineSlice zel_TTextField::gImage;
gfx::ImageRef zel_TTextField::gSearchImage;

namespace {

// Measures in the current font, so callers set gFont first, between zel_State::Push and Pop.
int TextWidthOf(const std::string &text) {
    return zel_Trunc(gfx::TextWidth(text));
}

} // namespace

zel_TTextField *zel_TTextField::Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                       int search, zel_TGadget *parent) {
    auto *field = zel_New<zel_TTextField>();
    field->PopulateGadget(name, x, y, w, h, parent);
    field->SetText(text);
    field->gSearch = search;
    return field;
}

zel_TTextField *zel_CreateTextField(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                    int search, zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TTextField::Create(name, text, x, y, w, h, search, parent);
}

void zel_TTextField::RefreshSkin() {
    // The border of 5 has to match the one Render passes to zel_DrawNineSlice.
    zel_CutNineSlice("/graphics/textfield.png", 5, gImage);
    gSearchImage = zel_LoadSkinImage("/graphics/search.png");
}

int zel_TTextField::Length() const {
    return static_cast<int>(zel_Utf8Length(gText));
}

void zel_TTextField::SetText(const std::string &text) {
    gText = text;
    // The game may replace the text while the caret sits beyond the new end.
    if (gCursor > Length())
        gCursor = Length();
}

void zel_TTextField::SetCursor(int n) {
    gCursor = n < 0 ? 0 : (n > Length() ? Length() : n);
    Refresh();
}

// Removes the characters from "from" up to but not including "to", and leaves gCursor alone. In
// "añb", removing 1 to 2 gives byte offsets 1 and 3, because ñ takes two bytes, and "ab" remains.
void zel_TTextField::RemoveText(int from, int to) {
    if (from < 0)
        from = 0;
    if (to > Length())
        to = Length();
    const size_t a = zel_Utf8Offset(gText, static_cast<size_t>(from));
    const size_t b = to < 0 ? 0 : zel_Utf8Offset(gText, static_cast<size_t>(to));
    gText = gText.substr(0, a) + (b < gText.size() ? gText.substr(b) : std::string());
}

void zel_TTextField::TextBackspace() {
    if (gCursor <= 0)
        return;
    RemoveText(gCursor - 1, gCursor);
    // RemoveText has not touched gCursor, so this is still the place before the deleted character.
    // SetCursor comes second so that it clamps and measures against the shortened text.
    SetCursor(gCursor - 1);
}

void zel_TTextField::TextDelete() {
    if (gCursor >= Length())
        return;
    // The text before the caret is unchanged, so gCX stays right and no Refresh is needed.
    RemoveText(gCursor, gCursor + 1);
}

// Scrolls only when the caret would leave the field, so the text stands still while the caret
// moves inside it. With gW 100, gTX 0 and a caret at gCX 120, the caret lies past 95 and gTX
// becomes 95 - 120 = -25. Home then gives gCX 0 and a position of -25, which is below 0, so gTX
// returns to 0.
void zel_TTextField::Refresh() {
    zel_State::Push();
    gfx::SetImageFont(gFont);
    gCX = TextWidthOf(zel_Utf8Prefix(gText, static_cast<size_t>(gCursor < 0 ? 0 : gCursor)));
    const int v = gCX + gTX;
    if (static_cast<float>(v) > gW - 5)
        gTX = zel_Trunc(gW - 5 - static_cast<float>(gCX));
    if (v < 0)
        gTX = -gCX;
    zel_State::Pop();
}

void zel_TTextField::SetMouseCursor(int px) {
    zel_State::Push();
    gfx::SetImageFont(gFont);
    // px is relative to the parent's origin. Taking off gTX undoes the scroll, so d is a distance
    // from the start of the text and not from the field's edge.
    const int d = zel_Trunc(static_cast<float>(px) - (gX + static_cast<float>(gTX) + 3));
    const int length = Length();
    if (d >= TextWidthOf(gText)) {
        gCursor = length;
    } else {
        // Finds the first prefix wider than d, then picks the nearer side of its last character.
        // With characters 8 wide and d = 13, the loop stops at i = 2; the right edge is 3 away and
        // the left 5, so the caret goes to 2. With d = 10 it goes to 1. A tie goes right.
        int i = 0;
        while (i < length && TextWidthOf(zel_Utf8Prefix(gText, static_cast<size_t>(i))) <= d)
            ++i;
        // Even the empty prefix was wider than d, so the press fell left of the text.
        if (i == 0) {
            gCursor = 0;
        } else {
            const int right = TextWidthOf(zel_Utf8Prefix(gText, static_cast<size_t>(i))) - d;
            const int left = d - TextWidthOf(zel_Utf8Prefix(gText, static_cast<size_t>(i - 1)));
            gCursor = right > left ? i - 1 : i;
        }
    }
    zel_State::Pop();
    Refresh();
}

bool zel_TTextField::PointerOnIcon(int x, int y) const {
    const int X = zel_Trunc(static_cast<float>(x) + gX), Y = zel_Trunc(static_cast<float>(y) + gY);
    return zel_MouseIn(zel_Trunc(static_cast<float>(X) + gW - 17), Y, 12, 17) != 0;
}

void zel_TTextField::Render(float x, float y) {
    if (gHidden)
        return;
    const float X = static_cast<float>(zel_Trunc(x + gX));
    const float Y = static_cast<float>(zel_Trunc(y + gY));
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    zel_DrawNineSlice(gImage, 5, X, Y, gW, gH);
    zel_State::Push();
    gfx::SetColour(gTextColour[0], gTextColour[1], gTextColour[2]);
    // A search field gives up 20 pixels of width to keep the text clear of the icon; a plain one
    // gives up only the margins.
    const int areaW = zel_Trunc(gW - (gSearch ? 20.0f : 4.0f));
    if (gSearch)
        gfx::DrawImage(gSearchImage, X + gW - 16, Y + static_cast<float>(zel_Trunc((gH - 2) / 2)) - 4);
    zel_SetViewport(zel_Trunc(X + 2), zel_Trunc(Y + 2), areaW, zel_Trunc(gH - 4));
    gfx::SetImageFont(gFont);
    gfx::DrawText(gText, X + static_cast<float>(gTX) + 2, Y + 3);
    // The caret shows for the first half of each second counted from gMillisecs, which edits and
    // presses reset so that it is visible straight away. The double remainder keeps the phase from
    // going negative: a difference of -300 gives 700, not -300.
    if (gMode == INPUT_MODE && (((sys::Millisecs() - gMillisecs) % 1000) + 1000) % 1000 < 500) {
        gfx::SetColour(255, 255, 255);
        const float cx = X + static_cast<float>(gCX + gTX) + 2;
        for (int i = 0; i < 3; ++i)
            gfx::DrawLine(cx + static_cast<float>(i), Y + 2, cx + static_cast<float>(i), Y + gH - 4);
    }
    zel_State::Pop();
    zel_TGadget::Render(x, y);
}

void zel_TTextField::Update(int x, int y) {
    zel_TGadget::Update(x, y);
    if (gMode != INPUT_MODE)
        return;
    // Runs on every update while the button is held, so the caret follows a dragged pointer.
    if (input::MouseDown(1))
        UpdateMouseDown(x, y);
    bool edited = false;
    static constexpr int kKeys[] = {VKEY_LEFT, VKEY_RIGHT,  VKEY_END,    VKEY_HOME,
                                    VKEY_BACK, VKEY_DELETE, VKEY_RETURN, VKEY_TAB};
    for (int key : kKeys) {
        // Keys tapped faster than the frames come count once each: eight Backspaces take back
        // eight letters.
        const int hits = input::KeyHit(key);
        // Enter or Tab ends the input partway through the list, and the keys after it must then
        // not edit the text.
        if (hits == 0 || gMode != INPUT_MODE)
            continue;
        gDiacritic = DIA_NONE;
        edited = true;
        for (int hit = 0; hit < hits && gMode == INPUT_MODE; ++hit) {
            switch (key) {
            case VKEY_LEFT:
                SetCursor(gCursor - 1);
                break;
            case VKEY_RIGHT:
                SetCursor(gCursor + 1);
                break;
            case VKEY_END:
                SetCursor(Length());
                break;
            case VKEY_HOME:
                SetCursor(0);
                break;
            case VKEY_BACK:
                TextBackspace();
                break;
            case VKEY_DELETE:
                TextDelete();
                break;
            default:
                Deactivate();
                break;
            }
        }
    }
    for (int unit = input::GetChar(); unit != 0; unit = input::GetChar()) {
        char32_t code = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A character outside the basic plane arrives as two units.
            const int low = input::GetChar();
            if (low < 0xDC00 || low > 0xDFFF)
                continue;
            // Joins the two surrogates: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
        } else if (unit < 32 || (unit >= 0xDC00 && unit <= 0xDFFF)) {
            // Codes below 32 are control characters such as Tab and Enter, whose keys are handled
            // above. A low surrogate without a high one before it is no character.
            continue;
        }
        std::string inserted;
        zel_AppendUtf8(inserted, code);
        gText.insert(zel_Utf8Offset(gText, static_cast<size_t>(gCursor)), inserted);
        // Must follow the insertion: SetCursor clamps to the text's length, so at the end of the
        // text it could not advance before the text had grown.
        SetCursor(gCursor + 1);
        edited = true;
    }
    if (edited)
        gMillisecs = sys::Millisecs();
}

void zel_TTextField::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(gSearch && PointerOnIcon(x, y) ? 1 : 3);
    zel_TGadget::UpdateMouseOver(x, y);
}

void zel_TTextField::UpdateMouseDown(int x, int y) {
    zel_TGadget::UpdateMouseDown(x, y);
    // Only the change from idle drops the queue. This method runs again while the button is held,
    // and dropping each time would lose what is typed meanwhile.
    if (gMode == IDLE_MODE)
        DropEarlierKeys();
    gMode = INPUT_MODE;
    gMillisecs = sys::Millisecs();
    const int X = zel_Trunc(static_cast<float>(x) + gX), Y = zel_Trunc(static_cast<float>(y) + gY);
    if (zel_MouseIn(X, Y, zel_Trunc(gW), zel_Trunc(gH))) {
        // In a search field the right-hand 20 pixels belong to the icon, so a press there starts
        // the input without moving the caret.
        const bool inTextPart = zel_MouseIn(X, Y, zel_Trunc(gW - 20), zel_Trunc(gH)) != 0;
        if (!gSearch || inTextPart)
            SetMouseCursor(input::MouseX() - x);
        if (gSearch && PointerOnIcon(x, y))
            zel_GUI::SetCursor(2);
    }
}

void zel_TTextField::UpdateMouseRelease(int x, int y) {
    zel_TGadget::UpdateMouseRelease(x, y);
    const int X = zel_Trunc(static_cast<float>(x) + gX), Y = zel_Trunc(static_cast<float>(y) + gY);
    if (!zel_MouseIn(X, Y, zel_Trunc(gW), zel_Trunc(gH))) {
        gMode = IDLE_MODE;
        zel_GUI::ClearActiveGadget();
    }
    if (gMode == INPUT_MODE)
        zel_GUI::SetActiveGadget(this);
    // Comes after SetActiveGadget, so a field still in input passes the ActiveGadget test and a
    // release on the icon submits the text.
    if (PointerOnIcon(x, y) && zel_GUI::ActiveGadget(this) && gSearch)
        Deactivate();
}

// Keys and characters are read through separate calls in Update, so both queues are emptied.
void zel_TTextField::DropEarlierKeys() {
    input::FlushKeys();
    while (input::GetChar() != 0) {
    }
}

void zel_TTextField::Activate() {
    // Keys pressed while no field took them (on a track being edited, in a race) were not typed
    // for this one; they wait in the queue all the same.
    if (gMode != INPUT_MODE || zel_GUI::gActiveGadget != this)
        DropEarlierKeys();
    // Set only after the test above, which needs the old mode to tell whether the field already
    // held the keys.
    gMode = INPUT_MODE;
    gState = IDLE_STATE;
    gDiacritic = DIA_NONE;
    gMillisecs = sys::Millisecs();
    zel_GUI::SetActiveGadget(this);
    SetCursor(Length());
}

void zel_TTextField::YieldToPressOutside() {
    // The wheel turned away from the field (a list scrolled) counts as a press: the field would
    // otherwise keep every other panel from seeing it.
    static int lastWheel = 0;
    const int wheel = input::MouseZ();
    const bool wheeled = wheel != lastWheel;
    // Stored before the early return below, so that a wheel turned while no field has the keys is
    // not taken for a fresh turn later.
    lastWheel = wheel;
    auto *field = dynamic_cast<zel_TTextField *>(zel_GUI::gActiveGadget);
    // MOUSEDOWN_STATE is left out so that a press begun in the field and dragged outside does not
    // end the input.
    if (!field || field->gMode != INPUT_MODE || field->gState == MOUSEDOWN_STATE || !(input::MouseDown(1) || wheeled))
        return;
    // PointerInside is given the parent's origin, the same base the field's mouse handlers add gX
    // and gY to. A field without a parent counts from 0, 0.
    const int x = field->gParent ? field->gParent->AbsoluteX() : 0;
    const int y = field->gParent ? field->gParent->AbsoluteY() : 0;
    if (!field->gHidden && field->PointerInside(x, y))
        return;
    field->gMode = IDLE_MODE;
    field->gState = IDLE_STATE;
    zel_GUI::ClearActiveGadget();
}

// The field goes idle before the text is passed on, so code set off by Search finds it finished,
// and an active gadget chosen there is not cleared afterwards.
void zel_TTextField::Deactivate() {
    zel_GUI::ClearActiveGadget();
    gState = IDLE_STATE;
    gMode = IDLE_MODE;
    // Inside a search box's result panel the text starts the box's search instead.
    if (auto *panel = dynamic_cast<zel_TSearchPanel *>(gParent)) {
        if (panel->gSearchBox)
            panel->gSearchBox->Search(gText);
        return;
    }
    zel_CreateEvent(EVENT_GADGETACTION, this, 0, 0, 0, zel_Object(gText));
}
