#pragma once
// The computer-run side of a season change: the teams' cars drift, the other drivers' KERS is
// drawn anew, weaker drivers of stronger teams are swapped for better scorers of weaker teams,
// every team seats its better scorer first and the driver without a seat takes the seat of the
// lowest placed one. Nothing here moves the player to another team. Each returns 0.

// The three ratings of one team after a season's drift (draws in the order handling,
// acceleration, top speed, then the capped one when their sum passes 14).
struct TeamRatings {
    float handling, acceleration, topspeed;
};
TeamRatings DriftRatings(TeamRatings ratings);

// When the contract offers open: the drift and KERS draw, stored as one transaction.
int SetUpNewTeamStats();
// On acceptance, on the finished season's points: the market, then the seat order.
int SetUpNewTeams();
int SortDrivers1and2ByPerformance();
int PromoteOrphanDriver();
