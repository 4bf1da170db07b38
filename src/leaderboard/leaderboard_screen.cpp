#include "leaderboard/leaderboard_screen.h"

#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/read_from_save.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_panels.h"
#include "career/season/hub_views.h"
#include "career/season/relationships.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/text_format.h"
#include "leaderboard/lap_record_decode.h"
#include "leaderboard/leaderboard_table.h"
#include "platform/log.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

PersonalBestView ViewPersonalBest(int decodedMs, bool modChosen) {
    PersonalBestView view;
    view.lapMs = decodedMs < kLeastPersonalBestMs ? 0 : decodedMs;
    view.text = GetStringTime(view.lapMs, 0, 0);
    view.available = view.lapMs != 0 && !modChosen;
    return view;
}

LapSubmission LapToSubmit(std::string_view stored, int trackno, int dob, const std::string &name,
                          const std::string &country, const TTeam &team) {
    const StoredLapRecord record = ReadStoredLapRecord(stored, trackno, dob);
    LapSubmission lap;
    lap.name = name;
    lap.trackno = trackno;
    lap.laptime = record.lapMs;
    lap.country = country;
    lap.team = team.name;
    if (record.hasRatings) {
        lap.handling = record.handling;
        lap.acceleration = record.acceleration;
        lap.topspeed = record.topspeed;
    } else {
        lap.handling = GetFloatAsString(team.handling, 1);
        lap.acceleration = GetFloatAsString(team.acceleration, 1);
        lap.topspeed = GetFloatAsString(team.topspeed, 1);
    }
    return lap;
}

int SetUpScreen_Leaderboards() {
    ReadFromSave("leaderboards", [] {
        zel_SetScreen("screen_leaderboards", 1);
        gViewHistory = gYear;
        if (btn_Track_Back)
            btn_Track_Back->Show();
        if (btn_Track_Fwd)
            btn_Track_Fwd->Show();
        // The track profile fills the history panel of the same track as well.
        SetUpPanel_TrackProfile();
        SetUpPanel_LeaderboardControls();
    });
    return 0;
}

int SetUpPanel_LeaderboardControls() {
    if (lbl_LeaderBoard_TrackName && lbl_TrackProfile_Name)
        lbl_LeaderBoard_TrackName->SetText(lbl_TrackProfile_Name->GetText());
    const TDriverRef driver = TDriver::GetDriverById(gMyDriverId);
    const int track = gViewTrack;
    const int encoded = GetDatabaseInt("playerlaprecord", "track", track);
    const int decoded = DecodePlayerLapTime(encoded, track, driver ? driver->dob : 0);
    const PersonalBestView best = ViewPersonalBest(decoded, !gModLoc.empty());
    if (lbl_LeaderBoard_PersonalBest)
        lbl_LeaderBoard_PersonalBest->SetText(best.text);
    if (btn_Leaderboard_Upload)
        btn_Leaderboard_Upload->SetAlpha(best.available ? 1.0f : 0.5f);
    // The list is fetched once the game has let go of the save, from what was read here: the
    // request may take seconds and end in a question, and the save's lock would be held all the
    // while. A screen the save then refused drops it with its transaction.
    db.AfterTransaction(
        [track, name = driver ? driver->name : std::string(), decoded] { ListLeaderboard(track, name, decoded); });
    return 0;
}

int Leaderboard_SubmitTime() {
    if (!btn_Leaderboard_Upload || btn_Leaderboard_Upload->gAlpha != 1.0f)
        return 0;
    const TDriverRef driver = TDriver::GetDriverById(gMyDriverId);
    const TTeamRef team = TTeam::GetTeamByDriverId(gMyDriverId);
    if (!driver || !team) {
        sys::LogLine("Leaderboard_SubmitTime: the player's driver or team is missing");
        return 0;
    }
    std::string stored;
    TNationRef nation;
    // A record the save refused to give is no lap of the player's: nothing is uploaded, and the
    // player is told once.
    const bool read = ReadFromSave("upload", [&stored, &nation, &driver] {
        TReadGroup record(db);
        stored = GetDatabaseString("playerlaprecord", "track", gViewTrack);
        // Refused, the nations would be emptied.
        if (!record.Refused()) {
            TNation::SelectAll();
            nation = TNation::SelectById(driver->nationality);
        }
    });
    if (!read) {
        sys::LogLine("Leaderboard_SubmitTime: the save refused the personal best of track " +
                     std::to_string(gViewTrack) + "; nothing is submitted");
        return 0;
    }
    sys::LogLine("mytimestr=" + stored);
    const LapSubmission lap =
        LapToSubmit(stored, gViewTrack, driver->dob, driver->name, nation ? nation->name : std::string(), *team);
    if (stored.find(':') != std::string::npos) {
        sys::LogLine(lap.topspeed);
        sys::LogLine(lap.acceleration);
        sys::LogLine(lap.handling);
    }
    sys::LogLine("mytime" + std::to_string(lap.laptime));
    SubmitLaptime(lap);
    return 0;
}
