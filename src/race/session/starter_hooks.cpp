#include "race/session/starter_hooks.h"

// The date stays at day 1, week 1, year 1 here: Qualify's first-time message needs day 6 and
// Race's day 7, so neither shows, and the 99 a quick race passes to setWeek is dropped.
StarterHooks::StarterHooks()
    : day("StarterHooks.day", [] { return 1; }), week("StarterHooks.week", [] { return 1; }),
      year("StarterHooks.year", [] { return 1; }), setWeek("StarterHooks.setWeek", [](int) {}),
      practiceAvailable("StarterHooks.practiceAvailable", [] { return true; }),
      spendTime("StarterHooks.spendTime", [] {}), saveGame("StarterHooks.saveGame", [] {}),
      judgeRace("StarterHooks.judgeRace", [](int) {}), moveDay("StarterHooks.moveDay", [] {}),
      showHome("StarterHooks.showHome", [] {}), showHeldHome("StarterHooks.showHeldHome", [] {}),
      showNews("StarterHooks.showNews",
               [](const std::string &, const std::string &, int, const std::vector<ResultCells> &) {}),
      returnToLobby("StarterHooks.returnToLobby", [] {}) {}

namespace {

// The pointers lead into h, so the array must not outlive it.
auto Members(const StarterHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.day, &h.week, &h.year, &h.setWeek, &h.practiceAvailable,
                                                 &h.spendTime, &h.saveGame, &h.judgeRace, &h.moveDay, &h.showHome,
                                                 &h.showHeldHome, &h.showNews, &h.returnToLobby});
}

StarterHooks &Storage() {
    static StarterHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> StarterHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

StarterHooks &GetStarterHooks() {
    return Storage();
}

// Installed calls are lost and must be installed again.
void ResetStarterHooks() {
    Storage() = StarterHooks();
}
