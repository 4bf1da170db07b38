/*
 * Keeps the drawing layer's shared settings and steers the display through whichever backend is
 * installed. Functions here reach one lazily built context through Ctx(), and fall back to neutral
 * results once shutdown has destroyed it. Setters only store values; the draw calls read them
 * later through State(), so order matters between a setter and the draw it should affect.
 * OpenDisplay makes a backend when none is set, then opens it and derives the projection. A
 * generation counter, raised when a backend is replaced or the display closes, tells pictures and
 * the atlas that their textures are void.
 */
#include "platform/graphics.h"

#include <algorithm>

#include "platform/graphics_context.h"
#include "platform/input.h"

namespace gfx {

namespace detail {

namespace {
// Trivially destructible, so it can still be read while other statics are torn down.
bool gContextGone = false;
} // namespace

// The flag is set after the backend goes but before the members are destroyed, since those follow
// the destructor body. Whatever releasing the state or atlas sets off therefore finds Ctx() null.
Context::~Context() {
    backend.reset();
    gContextGone = true;
}

Context *Ctx() {
    // Has to come before the static below: once destroyed, that object would still be handed out
    // by address.
    if (gContextGone)
        return nullptr;
    static Context context;
    return &context;
}

TextureAtlas *Atlas() {
    Context *c = Ctx();
    if (!c)
        return nullptr;
    // A new context holds atlas generation 0 against generation 1, so the first call also passes
    // through here. Later calls do so only after the counter has moved.
    if (c->atlasGeneration != c->generation) {
        // The pages' textures went with the backend or context that made them.
        c->atlas.Forget();
        c->atlasGeneration = c->generation;
    }
    return &c->atlas;
}

} // namespace detail

using detail::Ctx;

namespace {

// Passes on the logical size, or the display's own where no logical one is set. Without a backend
// nothing is sent; OpenDisplay calls this again after opening.
void ApplyProjection(detail::Context &c) {
    if (!c.backend)
        return;
    c.backend->SetProjection(c.virtualWidth > 0 ? c.virtualWidth : c.displayWidth,
                             c.virtualHeight > 0 ? c.virtualHeight : c.displayHeight);
}

} // namespace

// Counting starts at 1, so 0 stands for no context.
unsigned BackendGeneration() {
    auto *c = Ctx();
    return c ? c->generation : 0;
}

// ---- Display -------------------------------------------------------------------------

bool OpenDisplay(int width, int height, bool fullscreen, int hz) {
    auto *c = Ctx();
    if (!c || width <= 0 || height <= 0)
        return false;
    // An installed backend, such as a test's, is kept, and the counter then stays put so that
    // textures survive a resize.
    if (!c->backend) {
        c->backend = MakeGlBackend();
        ++c->generation;
    }
    // On failure the old sizes, viewport and projection stand, and the backend stays installed for
    // the next attempt.
    if (!c->backend->Open(width, height, fullscreen, hz, c->title))
        return false;
    // Asked for after every successful open, so it is up to the backend to do the work only once.
    if (!c->warmUpLater)
        c->backend->WarmUp();
    c->displayWidth = width;
    c->displayHeight = height;
    // Clipping goes back to the whole display; colour, blend, font and the rest of the state carry
    // over.
    c->state.vpX = 0;
    c->state.vpY = 0;
    c->state.vpW = width;
    c->state.vpH = height;
    ApplyProjection(*c);
    return true;
}

void WarmUpLater(bool later) {
    if (auto *c = Ctx())
        c->warmUpLater = later;
}

void CloseDisplay() {
    auto *c = Ctx();
    if (!c || !c->backend)
        return;
    c->backend->Close();
    // The context is gone with the window: every texture has to be made again.
    ++c->generation;
    // The backend object itself stays, so a later OpenDisplay reuses it without raising the
    // counter again. The virtual resolution stays too.
    c->displayWidth = c->displayHeight = 0;
}

bool DisplayOpen() {
    auto *c = Ctx();
    return c && c->backend && c->backend->IsOpen();
}

int DisplayWidth() {
    auto *c = Ctx();
    return c ? c->displayWidth : 0;
}

int DisplayHeight() {
    auto *c = Ctx();
    return c ? c->displayHeight : 0;
}

void SetWindowTitle(std::string_view title) {
    auto *c = Ctx();
    if (!c)
        return;
    // Stored even with no backend, because OpenDisplay passes it on when the window is made.
    c->title = title;
    if (c->backend)
        c->backend->SetTitle(title);
}

std::vector<DisplayMode> DisplayModes() {
    auto *c = Ctx();
    if (c && c->backend)
        return c->backend->Modes();
    return QueryDisplayModes();
}

void SetVirtualResolution(int width, int height) {
    auto *c = Ctx();
    if (!c)
        return;
    // One bad side turns off both: 800 by 0 is stored as 0 by 0, never as a mix of logical width
    // and display height.
    const bool off = width <= 0 || height <= 0;
    c->virtualWidth = off ? 0 : width;
    c->virtualHeight = off ? 0 : height;
    ApplyProjection(*c);
}

int VirtualWidth() {
    auto *c = Ctx();
    if (!c)
        return 0;
    return c->virtualWidth > 0 ? c->virtualWidth : c->displayWidth;
}

int VirtualHeight() {
    auto *c = Ctx();
    if (!c)
        return 0;
    return c->virtualHeight > 0 ? c->virtualHeight : c->displayHeight;
}

void Cls() {
    auto *c = Ctx();
    if (c && c->backend)
        c->backend->Cls(c->state);
}

void Flip(int sync) {
    auto *c = Ctx();
    if (c && c->backend)
        c->backend->Flip(c->unpaced ? 0 : sync);
    // Counted even without a backend, so code that compares flip counts still sees frames pass in
    // a run that draws nothing.
    if (c)
        ++c->flips;
    // Whatever draws (or records) the frame, the game's events are pumped once per frame.
    input::PollSystem();
}

void SetUnpacedFlips(bool on) {
    if (auto *c = Ctx())
        c->unpaced = on;
}

long Flips() {
    auto *c = Ctx();
    return c ? c->flips : 0;
}

void SetDrawBatching(bool on) {
    if (auto *c = Ctx())
        c->batching = on;
}

bool DrawBatching() {
    auto *c = Ctx();
    return c && c->batching;
}

void SetBackend(std::unique_ptr<Backend> backend) {
    auto *c = Ctx();
    if (!c)
        return;
    // Takes ownership and destroys the previous backend. Null is accepted: the next OpenDisplay
    // then makes the GL one. Sizes stay 0 until that call.
    c->backend = std::move(backend);
    ++c->generation;
    c->displayWidth = c->displayHeight = 0;
}

Backend *CurrentBackend() {
    // A borrowed pointer, good only until SetBackend or shutdown.
    auto *c = Ctx();
    return c ? c->backend.get() : nullptr;
}

// ---- Draw state ----------------------------------------------------------------------

const DrawState &State() {
    // The result refers to the live state, so later setters show through it; copy it to keep a
    // snapshot. The defaults serve reads made after the context is gone.
    static const DrawState kDefaults;
    auto *c = Ctx();
    return c ? c->state : kDefaults;
}

// Replaces everything at once, viewport and font included, without the clamping and checks of the
// single setters.
void SetState(const DrawState &state) {
    if (auto *c = Ctx())
        c->state = state;
}

void SetColour(int r, int g, int b) {
    if (auto *c = Ctx()) {
        // Out-of-range channels are pulled to the nearest end: 300 becomes 255 and -5 becomes 0.
        c->state.r = std::clamp(r, 0, 255);
        c->state.g = std::clamp(g, 0, 255);
        c->state.b = std::clamp(b, 0, 255);
    }
}

void GetColour(int &r, int &g, int &b) {
    const DrawState &s = State();
    r = s.r;
    g = s.g;
    b = s.b;
}

void SetAlpha(float alpha) {
    if (auto *c = Ctx())
        c->state.alpha = alpha;
}

float GetAlpha() {
    return State().alpha;
}

void SetBlend(int blend) {
    // An unknown mode keeps the current one rather than drawing with no defined blend.
    if (blend < MASKBLEND || blend > SHADEBLEND)
        return;
    if (auto *c = Ctx())
        c->state.blend = blend;
}

int GetBlend() {
    return State().blend;
}

void SetScale(float sx, float sy) {
    if (auto *c = Ctx()) {
        c->state.scaleX = sx;
        c->state.scaleY = sy;
    }
}

void GetScale(float &sx, float &sy) {
    sx = State().scaleX;
    sy = State().scaleY;
}

void SetRotation(float degrees) {
    if (auto *c = Ctx())
        c->state.rotation = degrees;
}

float GetRotation() {
    return State().rotation;
}

void SetTransform(float degrees, float sx, float sy) {
    SetRotation(degrees);
    SetScale(sx, sy);
}

void SetOrigin(float x, float y) {
    if (auto *c = Ctx()) {
        c->state.originX = x;
        c->state.originY = y;
    }
}

void GetOrigin(float &x, float &y) {
    x = State().originX;
    y = State().originY;
}

void SetHandle(float x, float y) {
    if (auto *c = Ctx()) {
        c->state.handleX = x;
        c->state.handleY = y;
    }
}

void GetHandle(float &x, float &y) {
    x = State().handleX;
    y = State().handleY;
}

void SetViewport(int x, int y, int w, int h) {
    if (auto *c = Ctx()) {
        c->state.vpX = x;
        c->state.vpY = y;
        // A negative size becomes an empty viewport; the corner may lie off the display.
        c->state.vpW = std::max(w, 0);
        c->state.vpH = std::max(h, 0);
    }
}

void GetViewport(int &x, int &y, int &w, int &h) {
    const DrawState &s = State();
    x = s.vpX;
    y = s.vpY;
    w = s.vpW;
    h = s.vpH;
}

void SetClsColour(int r, int g, int b) {
    if (auto *c = Ctx()) {
        c->state.clsR = std::clamp(r, 0, 255);
        c->state.clsG = std::clamp(g, 0, 255);
        c->state.clsB = std::clamp(b, 0, 255);
    }
}

void GetClsColour(int &r, int &g, int &b) {
    const DrawState &s = State();
    r = s.clsR;
    g = s.clsG;
    b = s.clsB;
}

void SetMaskColour(int r, int g, int b) {
    if (auto *c = Ctx()) {
        c->state.maskR = std::clamp(r, 0, 255);
        c->state.maskG = std::clamp(g, 0, 255);
        c->state.maskB = std::clamp(b, 0, 255);
    }
}

void GetMaskColour(int &r, int &g, int &b) {
    const DrawState &s = State();
    r = s.maskR;
    g = s.maskG;
    b = s.maskB;
}

void SetLineWidth(float width) {
    // Kept as given; DrawLine treats anything below 1 as 1.
    if (auto *c = Ctx())
        c->state.lineWidth = width;
}

float GetLineWidth() {
    return State().lineWidth;
}

void SetImageFont(FontRef font) {
    if (auto *c = Ctx())
        c->state.font = std::move(font);
}

FontRef GetImageFont() {
    return State().font;
}

void AutoImageFlags(int flags) {
    if (auto *c = Ctx())
        c->autoFlags = flags;
}

int AutoImageFlags() {
    auto *c = Ctx();
    // Matches the default a fresh context starts with.
    return c ? c->autoFlags : (MASKEDIMAGE | FILTEREDIMAGE);
}

void AutoMidHandle(bool on) {
    if (auto *c = Ctx())
        c->autoMidHandle = on;
}

bool AutoMidHandle() {
    auto *c = Ctx();
    return c && c->autoMidHandle;
}

} // namespace gfx
