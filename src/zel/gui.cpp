/*
 * Holds the toolkit's shared state and runs its frame: zel_GUI::Refresh draws the current screen,
 * the pop-ups and the extras, then updates them and draws the pointer last. Each list is drawn
 * from front to back and updated from back to front, so what lies on top handles the pointer
 * first. Gadgets claim the pointer or the keys through gFocusGadget, gFocusPanel and
 * gActiveGadget; the first two last for one pass, the third until it is replaced or cleared. The
 * lists hold bare pointers and own nothing, while objects given to zel_KeepObject live until
 * zel_ResetToolkit.
 */
#include "zel/gui.h"

#include "platform/input.h"
#include "zel/event.h"
#include "zel/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/combo_menu.h"
#include "zel/gadgets/date_box.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/search_box.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui_setup.h"
#include "zel/panel.h"
#include "zel/render_state.h"
#include "zel/utilities.h"
#include "zel/xml_loader.h"

std::string zel_GUI::gSkin;
std::vector<zel_TScreen *> zel_GUI::gScreens;
std::vector<zel_TPanel *> zel_GUI::gPanels;
zel_TGadget *zel_GUI::gActiveGadget = nullptr;
zel_TGadget *zel_GUI::gFocusGadget = nullptr;
zel_TPanel *zel_GUI::gFocusPanel = nullptr;
std::vector<zel_TGadget *> zel_GUI::gExtras;
std::vector<zel_TPanel *> zel_GUI::gPopUps;
std::vector<zel_TFont *> zel_GUI::gFonts;
int zel_GUI::gWidth = 800;
int zel_GUI::gHeight = 600;
int zel_GUI::gWindowed = 0;
std::array<gfx::ImageRef, 4> zel_GUI::gCursor;
int zel_GUI::gCursorType = 0;
int zel_GUI::gSystemCursor = 0;
zel_TScreen *zel_GUI::gCurrentScreen = nullptr;
int zel_GUI::gMouseR = 255;
int zel_GUI::gMouseG = 255;
int zel_GUI::gMouseB = 255;

namespace {

// A static inside a function is built on first use, so objects can be stored even while other
// files' globals are still being initialised.
std::vector<std::shared_ptr<void>> &Store() {
    static std::vector<std::shared_ptr<void>> store;
    return store;
}

std::vector<std::string> &TraceLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Null entries are passed over, the earliest match wins when names repeat, and an empty name finds
// nothing, even an unnamed entry.
template <class T> T *FindByName(const std::vector<T *> &list, const std::string &name) {
    if (name.empty())
        return nullptr;
    for (T *entry : list)
        if (entry && zel_SameName(entry->gName, name))
            return entry;
    return nullptr;
}

} // namespace

void zel_KeepObject(std::shared_ptr<void> object) {
    Store().push_back(std::move(object));
}

void zel_Trace(const std::string &message) {
    auto &lines = TraceLines();
    // Only the recent past matters to whoever reads the trace.
    if (lines.size() >= 1000)
        lines.erase(lines.begin(), lines.begin() + 500);
    // The trace never exceeds 1000 lines: a message arriving at 1000 drops the oldest 500 and
    // leaves 501.
    lines.push_back(message);
}

const std::vector<std::string> &zel_TraceLines() {
    return TraceLines();
}

// ---- Screens and fonts -----------------------------------------------------------------

void zel_TScreen::Render() {
    // Later panels are drawn over earlier ones, which is why Update walks the other way.
    for (size_t i = 0; i < gPanels.size(); ++i)
        static_cast<zel_TGadget *>(gPanels[i])->Render(0, 0);
}

void zel_TScreen::Update() {
    // An Update may remove panels from the list being walked, so the index is checked again
    // against the current size before each use.
    for (size_t i = gPanels.size(); i-- > 0;)
        if (i < gPanels.size())
            static_cast<zel_TGadget *>(gPanels[i])->Update(0, 0);
}

void zel_TScreen::AddPanel(zel_TPanel *panel) {
    if (panel)
        gPanels.push_back(panel);
}

zel_TPanel *zel_TScreen::GetPanel(const std::string &name) const {
    return FindByName(gPanels, name);
}

// Registers the screen so that it can be found by name, but does not show it; that takes
// SetScreen.
zel_TScreen *zel_TScreen::Create(const std::string &name, const std::string &family) {
    auto *screen = zel_New<zel_TScreen>();
    screen->gName = name;
    screen->gFamily = family;
    zel_GUI::AddScreen(screen);
    return screen;
}

zel_TFont *zel_TFont::Create(const std::string &name, const std::string &path, int size) {
    auto *font = zel_New<zel_TFont>();
    font->gName = name;
    font->gFont = gfx::LoadImageFont(path, size);
    return font;
}

// ---- zel_GUI ---------------------------------------------------------------------------

int zel_GUI::RenderExtra() {
    for (size_t i = 0; i < gExtras.size(); ++i)
        gExtras[i]->Render(0, 0);
    return 0;
}

// Returns how many extras are visible, which Refresh uses to hold back the screen beneath them.
int zel_GUI::UpdateExtra() {
    int visible = 0;
    for (size_t i = gExtras.size(); i-- > 0;) {
        if (i >= gExtras.size())
            continue;
        zel_TGadget *extra = gExtras[i];
        extra->Update(0, 0);
        // Read after the extra's own Update, so one that hides itself in this pass no longer
        // blocks the screen. The pointer was fetched beforehand because Update may change the
        // list.
        if (extra->gHidden == 0)
            ++visible;
    }
    return visible;
}

int zel_GUI::RenderPopUps() {
    for (size_t i = 0; i < gPopUps.size(); ++i)
        static_cast<zel_TGadget *>(gPopUps[i])->Render(0, 0);
    return 0;
}

int zel_GUI::UpdatePopUps() {
    for (size_t i = gPopUps.size(); i-- > 0;)
        if (i < gPopUps.size())
            static_cast<zel_TGadget *>(gPopUps[i])->Update(0, 0);
    return 0;
}

int zel_GUI::AddPanel(zel_TPanel *panel) {
    if (panel)
        gPanels.push_back(panel);
    return 0;
}

// Drawing comes before updating, so a change made by an update shows on the next pass. The pointer
// is the exception: updates choose its shape and DrawCursor runs after them.
int zel_GUI::Refresh() {
    zel_State::Push();
    // Cleared on each pass so that the gadgets under the pointer can claim it afresh.
    gFocusGadget = nullptr;
    gFocusPanel = nullptr;
    gCursorType = 0;
    if (gCurrentScreen)
        gCurrentScreen->Render();
    RenderPopUps();
    RenderExtra();
    // A button shows the pointer over it only when this pass sees it there, not when the pass
    // skips its panel (a pop-up over it, the pointer gone to another panel).
    zel_TButton::gHovered = nullptr;
    // Has to run before the updates below: once the field has let go of the keys, the gadget under
    // the pointer can take the same press.
    zel_TTextField::YieldToPressOutside();
    int visibleExtras = UpdateExtra();
    UpdatePopUps();
    // Pop-ups and visible extras are modal for the screen. The list is tested after UpdatePopUps,
    // so closing the last pop-up lets the screen update in the same pass, and opening one from
    // there holds it back at once.
    if (gPopUps.empty() && visibleExtras == 0 && gCurrentScreen)
        gCurrentScreen->Update();
    DrawCursor();
    zel_State::Pop();
    return 0;
}

int zel_GUI::DrawCursor() {
    gfx::SetColour(255, 255, 255);
    gfx::SetAlpha(1);
    int x = input::MouseX(), y = input::MouseY();
    // The shifts place each picture's point on the real mouse position: types 1 and 2 move 5 left,
    // and the caret moves 4 left and 9 up.
    if (gCursorType == 1 || gCursorType == 2) {
        x -= 5;
    } else if (gCursorType == 3) {
        x -= 4;
        y -= 9;
    }
    // The system pointer appears only when it is asked for, the program is windowed and the type
    // is 0; in all other cases the toolkit draws its own.
    if (gSystemCursor == 0 || gCursorType != 0 || gWindowed == 0) {
        input::HideMouse();
        if (gCursorType >= 0 && gCursorType < 4)
            gfx::DrawImage(gCursor[static_cast<size_t>(gCursorType)], static_cast<float>(x), static_cast<float>(y));
    } else {
        input::ShowMouse();
    }
    return 0;
}

int zel_GUI::LoadSkin(const std::string &folder) {
    // Set before anything is loaded, because LoadCursors builds its paths from it.
    gSkin = folder;
    zel_TPanel::RefreshSkin();
    zel_TButton::RefreshSkin();
    zel_TComboBox::RefreshSkin();
    zel_TComboMenu::RefreshSkin();
    zel_TProgressBar::RefreshSkin();
    zel_TCheckBox::RefreshSkin();
    zel_TScrollBar::RefreshSkin();
    zel_TTextField::RefreshSkin();
    zel_TDate::RefreshSkin();
    zel_TDatePanel::RefreshSkin();
    zel_TSearchBox::RefreshSkin();
    zel_TSearchPanel::RefreshSkin();
    zel_TSlider::RefreshSkin();
    LoadCursors();
    return 0;
}

int zel_GUI::LoadCursors() {
    // The order fixes the numbers given to SetCursor: 0 normal, 1 over something, 2 pressed, 3
    // text caret.
    static const char *const kFiles[4] = {"/graphics/cursors/normal.png", "/graphics/cursors/mouseover.png",
                                          "/graphics/cursors/mousedown.png", "/graphics/cursors/caret.png"};
    for (size_t i = 0; i < 4; ++i)
        gCursor[i] = gfx::LoadImage(gSkin + kFiles[i], gfx::AtlasImageFlags());
    return 0;
}

// Only records the values; no window is opened or resized here.
int zel_GUI::SetRes(int width, int height, int windowed) {
    gWidth = width;
    gHeight = height;
    gWindowed = windowed;
    return 0;
}

int zel_GUI::SetScreen(zel_TScreen *screen) {
    // A null screen is traced and the current one stays.
    if (!screen) {
        zel_Trace("Null Screen when attempting to set screen");
        return 0;
    }
    gCurrentScreen = screen;
    return 0;
}

zel_TScreen *zel_GUI::GetScreen(const std::string &name) {
    return FindByName(gScreens, name);
}

int zel_GUI::AddScreen(zel_TScreen *screen) {
    if (screen)
        gScreens.push_back(screen);
    return 0;
}

zel_TPanel *zel_GUI::GetPanel(const std::string &name) {
    return FindByName(gPanels, name);
}

int zel_GUI::AddExtra(zel_TGadget *gadget) {
    if (gadget)
        gExtras.push_back(gadget);
    return 0;
}

// Answers whether the gadget may act, not whether it is the active one: with no active gadget, the
// answer is 1 for everyone.
int zel_GUI::ActiveGadget(const zel_TGadget *gadget) {
    return (!gActiveGadget || gActiveGadget == gadget) ? 1 : 0;
}

int zel_GUI::ClearActiveGadget() {
    gActiveGadget = nullptr;
    return 0;
}

int zel_GUI::SetActiveGadget(zel_TGadget *gadget) {
    gActiveGadget = gadget;
    return 0;
}

int zel_GUI::SetMouseOver(zel_TGadget *gadget, int x, int y) {
    // The first claim in a pass wins and raises the only event. Since updates run from the top
    // down, a covered gadget asking later gets nothing.
    if (gFocusGadget)
        return 0;
    gFocusGadget = gadget;
    zel_CreateEvent(EVENT_MOUSEOVER, gadget, 0, x, y);
    return 0;
}

int zel_GUI::SetFocusPanel(zel_TPanel *panel) {
    gFocusPanel = panel;
    return 0;
}

// Without a focus panel every panel passes. Otherwise only that panel and its direct children do;
// a grandchild gets 0.
int zel_GUI::FocusPanel(const zel_TPanel *panel) {
    if (!gFocusPanel || gFocusPanel == panel)
        return 1;
    return (panel && panel->gParent == static_cast<zel_TGadget *>(gFocusPanel)) ? 1 : 0;
}

int zel_GUI::SetCursor(int type) {
    gCursorType = type;
    return 0;
}

int zel_GUI::SystemCursor(int flag) {
    gSystemCursor = flag;
    return 0;
}

int zel_GUI::AddFont(const std::string &name, const std::string &file, int size) {
    if (name.empty())
        return 0;
    gFonts.push_back(zel_TFont::Create(name, "incbin::Inc/" + file, size));
    return 0;
}

gfx::FontRef zel_GUI::GetFont(const std::string &name) {
    zel_TFont *font = FindByName(gFonts, name);
    return font ? font->gFont : nullptr;
}

int zel_GUI::OpenPopUp(const std::string &name) {
    // Only panels registered through AddPanel can be found. One opened twice is listed twice, and
    // is drawn and updated twice per pass.
    zel_TPanel *panel = GetPanel(name);
    if (!panel) {
        zel_Trace("Cannot pop up panel: Panel not found");
        return 0;
    }
    gPopUps.push_back(panel);
    return 0;
}

int zel_GUI::ClosePopUp(const std::string &name) {
    // Removes every entry with the name, so a single call closes a panel that was opened more than
    // once.
    std::erase_if(gPopUps, [&](const zel_TPanel *panel) { return panel->gName == name; });
    return 0;
}

// ---- Global wrappers -------------------------------------------------------------------

zel_TScreen *zel_CreateScreen(const std::string &name, const std::string &family) {
    if (name.empty())
        return nullptr;
    return zel_TScreen::Create(name, family);
}

int zel_Refresh() {
    return zel_GUI::Refresh();
}

// Takes a screen or its name. An unknown name becomes null, which leaves the current screen in
// place; if eventFlag is set, the event still goes out, carrying an empty object.
int zel_SetScreen(const zel_ScreenTarget &target, int eventFlag) {
    zel_TScreen *screen = nullptr;
    if (const auto *direct = std::get_if<zel_TScreen *>(&target))
        screen = *direct;
    else
        screen = zel_GUI::GetScreen(std::get<std::string>(target));
    zel_GUI::SetScreen(screen);
    if (eventFlag != 0)
        zel_CreateEvent(EVENT_SETSCREEN, nullptr, 0, 0, 0, screen ? zel_Object(screen) : zel_Object());
    return 0;
}

const std::string &zel_ScreenName() {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return zel_GUI::gCurrentScreen ? zel_GUI::gCurrentScreen->gName : kNone;
}

std::string zel_ScreenFamily() {
    return zel_GUI::gCurrentScreen ? zel_GUI::gCurrentScreen->gFamily : std::string();
}

int zel_LoadSkin(const std::string &folder) {
    return zel_GUI::LoadSkin(folder);
}
int zel_AddFont(const std::string &name, const std::string &file, int size) {
    return zel_GUI::AddFont(name, file, size);
}
gfx::FontRef zel_GetFont(const std::string &name) {
    return zel_GUI::GetFont(name);
}

int zel_HidePanel(const std::string &name) {
    if (zel_TPanel *panel = zel_GUI::GetPanel(name))
        static_cast<zel_TGadget *>(panel)->Hide();
    return 0;
}

int zel_ShowPanel(const std::string &name) {
    if (zel_TPanel *panel = zel_GUI::GetPanel(name))
        static_cast<zel_TGadget *>(panel)->Show();
    return 0;
}

int zel_SetResolution(int width, int height, int windowed) {
    return zel_GUI::SetRes(width, height, windowed);
}
int zel_SystemCursor(int flag) {
    return zel_GUI::SystemCursor(flag);
}
zel_TPanel *zel_GetPanel(const std::string &name) {
    return zel_GUI::GetPanel(name);
}
int zel_OpenPopUp(const std::string &name) {
    return zel_GUI::OpenPopUp(name);
}
int zel_ClosePopUp(const std::string &name) {
    return zel_GUI::ClosePopUp(name);
}

void zel_ResetToolkit() {
    // The references go first: the gadgets they point at are freed below.
    NullGadgetReferences();
    zel_ResetEvents();
    zel_GUI::gSkin.clear();
    zel_GUI::gScreens.clear();
    zel_GUI::gPanels.clear();
    zel_GUI::gActiveGadget = nullptr;
    zel_GUI::gFocusGadget = nullptr;
    zel_GUI::gFocusPanel = nullptr;
    zel_GUI::gExtras.clear();
    zel_GUI::gPopUps.clear();
    zel_GUI::gFonts.clear();
    // These values repeat the initial ones at the top of the file and have to be changed together
    // with them.
    zel_GUI::gWidth = 800;
    zel_GUI::gHeight = 600;
    zel_GUI::gWindowed = 0;
    zel_GUI::gCursor = {};
    zel_GUI::gCursorType = 0;
    zel_GUI::gSystemCursor = 0;
    zel_GUI::gCurrentScreen = nullptr;
    zel_GUI::gMouseR = zel_GUI::gMouseG = zel_GUI::gMouseB = 255;
    zel_TButton::gHovered = nullptr;
    zel_ResetGuiSetup();
    zel_Link::Links.clear();
    // Releases the kept objects, after the lists and pointers above have let go of them.
    Store().clear();
    TraceLines().clear();
}
