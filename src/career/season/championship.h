#pragma once
// The close of a season (final standings, the titles, the fans' verdict and the season prize)
// and the close of a career (the retirement summary), both on the news screen.
#include <string>

// The fans' change and the season prize for finishing the championship `place`th.
struct SeasonReward {
    int fans;
    int prize;
};
SeasonReward ChampionshipReward(int place);

void EndChampionship();
void EndCareer();
