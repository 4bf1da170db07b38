#pragma once
// The GUI manager: screens, panels, pop-ups, extras, fonts, the pointer and the one GUI frame
// per displayed frame. Class-wide state only.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/graphics.h"
#include "zel/gadget.h"

class zel_TPanel;

class zel_TScreen {
public:
    std::string gName;
    std::string gFamily;
    std::vector<zel_TPanel *> gPanels;

    virtual ~zel_TScreen() = default;
    virtual void Render();
    virtual void Update();
    virtual void AddPanel(zel_TPanel *panel);
    virtual zel_TPanel *GetPanel(const std::string &name) const;
    virtual const std::string &GetName() const { return gName; }
    virtual const std::string &GetFamily() const { return gFamily; }

    static zel_TScreen *Create(const std::string &name, const std::string &family);
};

class zel_TFont {
public:
    gfx::FontRef gFont;
    std::string gName;

    static zel_TFont *Create(const std::string &name, const std::string &path, int size);
};

class zel_GUI {
public:
    static std::string gSkin;
    static std::vector<zel_TScreen *> gScreens;
    static std::vector<zel_TPanel *> gPanels;
    static zel_TGadget *gActiveGadget;
    static zel_TGadget *gFocusGadget;
    static zel_TPanel *gFocusPanel;
    static std::vector<zel_TGadget *> gExtras;
    static std::vector<zel_TPanel *> gPopUps;
    static std::vector<zel_TFont *> gFonts;
    static int gWidth;
    static int gHeight;
    static int gWindowed;
    static std::array<gfx::ImageRef, 4> gCursor;
    static int gCursorType;
    static int gSystemCursor;
    static zel_TScreen *gCurrentScreen;
    static int gMouseR, gMouseG, gMouseB;

    static int RenderExtra();
    static int UpdateExtra();
    static int RenderPopUps();
    static int UpdatePopUps();
    static int AddPanel(zel_TPanel *panel);
    static int Refresh();
    static int DrawCursor();
    static int LoadSkin(const std::string &folder);
    static int LoadCursors();
    static int SetRes(int width, int height, int windowed);
    static int ScreenWidth() { return gWidth; }
    static int ScreenHeight() { return gHeight; }
    static int SetScreen(zel_TScreen *screen);
    static zel_TScreen *GetScreen(const std::string &name);
    static int AddScreen(zel_TScreen *screen);
    static zel_TPanel *GetPanel(const std::string &name);
    static int AddExtra(zel_TGadget *gadget);
    static int ActiveGadget(const zel_TGadget *gadget);
    static int ClearActiveGadget();
    static int SetActiveGadget(zel_TGadget *gadget);
    static int SetMouseOver(zel_TGadget *gadget, int x, int y);
    static int SetFocusPanel(zel_TPanel *panel);
    static int FocusPanel(const zel_TPanel *panel);
    static int SetCursor(int type);
    static int SystemCursor(int flag);
    static int AddFont(const std::string &name, const std::string &file, int size);
    static gfx::FontRef GetFont(const std::string &name);
    static int OpenPopUp(const std::string &name);
    static int ClosePopUp(const std::string &name);
};

// A screen, or the name of one.
using zel_ScreenTarget = std::variant<zel_TScreen *, std::string>;

zel_TScreen *zel_CreateScreen(const std::string &name, const std::string &family);
int zel_Refresh();
int zel_SetScreen(const zel_ScreenTarget &target, int eventFlag = 0);
const std::string &zel_ScreenName();
std::string zel_ScreenFamily();
int zel_LoadSkin(const std::string &folder);
int zel_AddFont(const std::string &name, const std::string &file, int size);
gfx::FontRef zel_GetFont(const std::string &name);
int zel_HidePanel(const std::string &name);
int zel_ShowPanel(const std::string &name);
int zel_SetResolution(int width, int height, int windowed);
int zel_SystemCursor(int flag);
zel_TPanel *zel_GetPanel(const std::string &name);
int zel_OpenPopUp(const std::string &name);
int zel_ClosePopUp(const std::string &name);

// Returns the whole toolkit to its start-up state and frees every gadget, screen and font
// (tests; the game never calls it). Every reference recorded by BindGadget or KeepMadeGadget is
// nulled first, so none is left pointing at a freed gadget. Class-wide skin pictures stay.
void zel_ResetToolkit();
// Developer trace channel: printed nowhere in the shipped game; tests may read it.
void zel_Trace(const std::string &message);
const std::vector<std::string> &zel_TraceLines();
