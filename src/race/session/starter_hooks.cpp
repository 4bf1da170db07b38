#include "race/session/starter_hooks.h"

#include "race/session/session_end.h"

namespace {

// The points of the built-in tuning file, for as long as no tuning file was read.
int DefaultPoints(int position) {
    static constexpr std::array<int, 11> kPoints = {0, 25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
    return position >= 1 && position <= 10 ? kPoints[static_cast<size_t>(position)] : 0;
}

} // namespace

StarterHooks::StarterHooks()
    // Without a race loop the session ends as soon as it is set up, so its cars are released.
    : raceEngine("StarterHooks.raceEngine", [] { return QuitSession(); }), day("StarterHooks.day", [] { return 1; }),
      week("StarterHooks.week", [] { return 1; }), year("StarterHooks.year", [] { return 1; }),
      setWeek("StarterHooks.setWeek", [](int) {}),
      practiceAvailable("StarterHooks.practiceAvailable", [] { return true; }),
      spendTime("StarterHooks.spendTime", [] {}), saveGame("StarterHooks.saveGame", [] {}),
      judgeRace("StarterHooks.judgeRace", [](int) {}), moveDay("StarterHooks.moveDay", [] {}),
      loadCalendar("StarterHooks.loadCalendar", [] {}), showHome("StarterHooks.showHome", [] {}),
      showNews("StarterHooks.showNews",
               [](const std::string &, const std::string &, int, const std::vector<ResultCells> &) {}),
      returnToLobby("StarterHooks.returnToLobby", [] {}), musicVolume("StarterHooks.musicVolume", [](float) {}),
      interfaceSound("StarterHooks.interfaceSound", [](int) {}),
      pointsaward("StarterHooks.pointsaward", DefaultPoints) {}

namespace {

auto Members(const StarterHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.raceEngine, &h.day, &h.week, &h.year, &h.setWeek,
                                                 &h.practiceAvailable, &h.spendTime, &h.saveGame, &h.judgeRace,
                                                 &h.moveDay, &h.loadCalendar, &h.showHome, &h.showNews,
                                                 &h.returnToLobby, &h.musicVolume, &h.interfaceSound, &h.pointsaward});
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

void ResetStarterHooks() {
    Storage() = StarterHooks();
}
