#include "leaderboard/leaderboard_table.h"

#include <string>
#include <vector>

#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_views.h"
#include "config/hidden_settings.h"
#include "frontend/dialogs/message_box.h"
#include "leaderboard/lap_record_decode.h"
#include "locale/locale.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "zel/gadgets/table.h"

int gConnectToLeaderboards = 1;

namespace {

// A message box with one OK button; Yes/No when `question`. 1 for Yes.
int Tell(const char *key, bool question = false) {
    return DoMessage(key, question ? 1 : 0, "", "", "", "", 0);
}

// A row whose only text is a message in the driver column.
void AddMessageRow(const char *key) {
    if (tbl_Leaderboard)
        tbl_Leaderboard->AddItem({"", GetLocaleText(key), "", "", "", "", ""});
}

LeaderboardContext ContextNow() {
    LeaderboardContext context = CurrentLeaderboardContext();
    context.switchedOn = gConnectToLeaderboards != 0;
    context.simpleTransport = input::KeyDown(VKEY_LCONTROL);
    return context;
}

} // namespace

std::string FirstCharacter(const std::string &text) {
    if (text.empty())
        return text;
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return text.substr(0, length);
}

int RetrieveLeaderboard(int trackno) {
    if (!tbl_Leaderboard)
        return 0;
    tbl_Leaderboard->ClearItems();
    tbl_Leaderboard->SetColumnHeading(2, GetLocaleText("Nation"));
    tbl_Leaderboard->SetColumnHeading(3, FirstCharacter(GetLocaleText("Handling")));
    tbl_Leaderboard->SetColumnHeading(4, FirstCharacter(GetLocaleText("Acceleration")));
    tbl_Leaderboard->SetColumnHeading(5, FirstCharacter(GetLocaleText("Speed")));

    // The player's own row is the record with the player's name and personal best.
    std::string name;
    int dob = 0;
    if (const TDriverRef driver = TDriver::GetDriverById(gMyDriverId)) {
        name = driver->name;
        dob = driver->dob;
    }
    const int personalBest = DecodePlayerLapTime(GetDatabaseInt("playerlaprecord", "track", trackno), trackno, dob);

    const ListReply reply = FetchLeaderboard(trackno, name, personalBest, ContextNow());
    switch (reply.outcome) {
    case ListOutcome::NotFetched:
        AddMessageRow("CMESSAGE_LEADERBOARDDISABLED1");
        return 0;
    case ListOutcome::Failed:
        if (Tell("CMESSAGE_LEADERBOARDCONNECTION", true) == 1) {
            Tell("CMESSAGE_LEADERBOARDDISABLED2");
            gConnectToLeaderboards = 0;
        }
        AddMessageRow("CMESSAGE_CANNOTCONNECT");
        return 0;
    case ListOutcome::Incomplete:
    case ListOutcome::Listed:
        break;
    }
    for (const LeaderboardRow &row : reply.list.rows)
        tbl_Leaderboard->AddItem(std::vector<std::string>(row.begin(), row.end()));
    if (reply.outcome != ListOutcome::Listed)
        return 0;
    const int own = reply.list.ownPosition - 1;
    tbl_Leaderboard->SelectItem(own);
    tbl_Leaderboard->ShowItem(own >= 0 ? own : 0);
    return 1;
}

int SubmitLaptime(const LapSubmission &lap) {
    const SubmitReply reply = SubmitLap(lap, ContextNow());
    switch (reply.outcome) {
    case SubmitOutcome::ModChosen:
        Tell("CMESSAGE_CANNOTSUMBITMODTIMES");
        return 0;
    case SubmitOutcome::CannotConnect:
        Tell("CMESSAGE_LEADERBOARDNOTSUBMITTED");
        AddMessageRow("CMESSAGE_CANNOTCONNECT");
        return 0;
    case SubmitOutcome::TooSlow:
        Tell("CMESSAGE_LEADERBOARDSLOW");
        break;
    case SubmitOutcome::Submitted:
        if (RetrieveLeaderboard(gViewTrack) == 1)
            Tell("CMESSAGE_LEADERBOARDSUBMITTED");
        break;
    case SubmitOutcome::NotSubmitted:
        Tell("CMESSAGE_LEADERBOARDNOTSUBMITTED");
        break;
    }
    if (gDebugMode != 0 && reply.cheat)
        Tell("Suspected cheating!");
    return 0;
}

void ResetLeaderboardState() {
    gConnectToLeaderboards = 1;
}
