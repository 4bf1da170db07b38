#pragma once
// The leaderboards screen of the career hub: the viewed track's profile and history, the
// player's personal best on it with the button that uploads it, and the track's online list.
// Each returns 0.
#include <string>
#include <string_view>

#include "leaderboard/leaderboard_requests.h"

class TTeam;

// While the save cannot be read the screen is not opened: the player stays where he was, told
// once.
int SetUpScreen_Leaderboards();
// The personal-best controls of gViewTrack, then its list fetched once the game holds no
// transaction on the save.
int SetUpPanel_LeaderboardControls();
// Uploads the personal best of gViewTrack; does nothing while the Upload button is dimmed. A
// personal best the save refuses to give is not uploaded, and the player is told once.
int Leaderboard_SubmitTime();

// Times below this are no record: a stored 0 decodes far below it.
constexpr int kLeastPersonalBestMs = 20000;

struct PersonalBestView {
    int lapMs = 0;          // 0 for no record
    std::string text;       // minutes, seconds and milliseconds
    bool available = false; // the Upload button lit
};
PersonalBestView ViewPersonalBest(int decodedMs, bool modChosen);

// The lap to upload from the stored record: the text form carries the ratings of the car the
// lap was driven with; the number form takes the team car's ratings now, cut to one decimal.
LapSubmission LapToSubmit(std::string_view stored, int trackno, int dob, const std::string &name,
                          const std::string &country, const TTeam &team);
