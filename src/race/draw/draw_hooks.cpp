#include "race/draw/draw_hooks.h"

#include <array>

DrawHooks::DrawHooks()
    : limitScroll("DrawHooks.limitScroll", [] { return 0; }), panelAlpha("DrawHooks.panelAlpha", [] { return 0.8f; }),
      rainLight("DrawHooks.rainLight", [] { return 0; }),
      showCollCircles("DrawHooks.showCollCircles", [] { return 0; }), drawWeather("DrawHooks.drawWeather", [] {}),
      drawInfo("DrawHooks.drawInfo", [] {}), drawReplayInfo("DrawHooks.drawReplayInfo", [] {}),
      drawGui("DrawHooks.drawGui", [] {}), drawMessages("DrawHooks.drawMessages", [] {}) {}

namespace {

// A new hook must be added here too, or StandIns cannot report it.
auto Members(const DrawHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.limitScroll, &h.panelAlpha, &h.rainLight, &h.showCollCircles,
                                                 &h.drawWeather, &h.drawInfo, &h.drawReplayInfo, &h.drawGui,
                                                 &h.drawMessages});
}

// Built at the first call, so it does not depend on the order of static initialisation.
DrawHooks &Storage() {
    static DrawHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> DrawHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

DrawHooks &GetDrawHooks() {
    return Storage();
}

void ResetDrawHooks() {
    Storage() = DrawHooks();
}
