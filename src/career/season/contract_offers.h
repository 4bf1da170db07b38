#pragma once
// Between two seasons: the teams that offer the player a contract, chosen by his championship
// place; accepting one moves him there (or keeps him), runs the driver market and starts the
// next season. Each returns 0.
#include <vector>

// The ids of the offering teams, best placed first, from the finished season's standings:
// a team ranked i offers when 2 x i reaches the player's place and a roll of 1..3 is not 1 (the
// player's own team needs no luck, but draws too), and the 10th team always.
std::vector<int> OfferingTeams();

// Opens the contract screen. `drift` 0 reopens it for a career loaded there: the new
// season's cars have drifted already.
int SetUpScreen_NewContract(int drift = 1);
int Combo_NewContractTeam();
int Button_NewContractAccept();
int CheckNewTeam(int teamId);

// The career stands between two seasons with no contract accepted yet: the calendar at the
// start of a later season while the player's last season is still on his row.
bool ContractPending();
