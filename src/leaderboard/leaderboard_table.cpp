/*
 * Fills the leaderboard table from a fetched list and tells the player in message boxes how a
 * fetch or a lap submission ended. RetrieveLeaderboard looks up the player's name and best lap and
 * hands them to ListLeaderboard, which clears the table, fetches, and adds the rows. SubmitLaptime
 * sends a lap and, once it is accepted, goes back through RetrieveLeaderboard so that the table
 * shows the new list. Both requests take their settings from ContextNow, so a change of
 * gConnectToLeaderboards counts from the next request on.
 */
#include "leaderboard/leaderboard_table.h"

#include <functional>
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
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "zel/gadgets/table.h"
#include "zel/render_state.h"

int gConnectToLeaderboards = 1;

namespace {

// A message box with one OK button; Yes/No when `question`. 1 for Yes.
int Tell(const char *key, bool question = false) {
    return DoMessage(key, question ? 1 : 0, "", "", "", "", 0);
}

// Rows whose only text is a message in the driver column. The column is narrower than most
// messages, so the message takes as many rows as it needs to be read whole.
void AddMessageRow(const char *key) {
    if (!tbl_Leaderboard)
        return;
    const std::string text = GetLocaleText(key);
    // The whole text in one line stands when the table has no second column to measure.
    std::vector<std::string> lines{text};
    if (tbl_Leaderboard->CountColumns() > 1) {
        zel_State::Push();
        // TextWidth is used right after this, so the table's own font is set first; the push and
        // pop bracket the change.
        gfx::SetImageFont(tbl_Leaderboard->gFont);
        // The cell's text starts a pixel in; two more keep it off the next column.
        lines = LinesWithin(text, static_cast<float>(tbl_Leaderboard->gColumns[1]->GetWidth() - 3),
                            [](const std::string &line) { return gfx::TextWidth(line); });
        zel_State::Pop();
    }
    for (const std::string &line : lines)
        tbl_Leaderboard->AddItem({"", line, "", "", "", "", ""});
}

LeaderboardContext ContextNow() {
    LeaderboardContext context = CurrentLeaderboardContext();
    context.switchedOn = gConnectToLeaderboards != 0;
    // Left Ctrl is read at the moment of the request, so it has to be held down while the list or
    // the lap is sent for.
    context.simpleTransport = input::KeyDown(VKEY_LCONTROL);
    return context;
}

} // namespace

// Greedy wrapping: each word joins the current line if the result still fits, else it starts the
// next. With room 10 and one unit a character, "Cannot connect now" gives three lines, since
// "Cannot connect" measures 14 and "connect now" 11.
std::vector<std::string> LinesWithin(const std::string &text, float room,
                                     const std::function<float(const std::string &)> &width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Two blanks in a row give an empty word; skipping it leaves a single blank between words.
        if (word.empty())
            continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line is never pushed here, so a first word wider than the room does not leave a
        // blank row above it.
        if (!line.empty() && width(longer) > room) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // Empty or all-blank text still yields one empty line, so a caller gets a row for it.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

std::string FirstCharacter(const std::string &text) {
    if (text.empty())
        return text;
    size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. "é" is C3 A9, and A9 & C0 is 80, so
    // both bytes are kept.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return text.substr(0, length);
}

int RetrieveLeaderboard(int trackno) {
    if (!tbl_Leaderboard)
        return 0;
    // The player's own row is the record with the player's name and personal best.
    std::string name;
    int dob = 0;
    // With no driver the name stays empty and the birth date 0, and the list is still fetched.
    if (const TDriverRef driver = TDriver::GetDriverById(gMyDriverId)) {
        name = driver->name;
        dob = driver->dob;
    }
    return ListLeaderboard(trackno, name,
                           DecodePlayerLapTime(GetDatabaseInt("playerlaprecord", "track", trackno), trackno, dob));
}

int ListLeaderboard(int trackno, const std::string &playerName, int personalBestMs) {
    if (!tbl_Leaderboard)
        return 0;
    // Cleared before the fetch, so after a failure the table holds the message row and no rows of
    // the track viewed before.
    tbl_Leaderboard->ClearItems();
    tbl_Leaderboard->SetColumnHeading(2, GetLocaleText("Nation"));
    tbl_Leaderboard->SetColumnHeading(3, FirstCharacter(GetLocaleText("Handling")));
    tbl_Leaderboard->SetColumnHeading(4, FirstCharacter(GetLocaleText("Acceleration")));
    tbl_Leaderboard->SetColumnHeading(5, FirstCharacter(GetLocaleText("Speed")));

    const ListReply reply = FetchLeaderboard(trackno, playerName, personalBestMs, ContextNow());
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
    // A reply that broke off still shows the rows that did arrive; it returns 0 further down,
    // before a row is selected.
    case ListOutcome::Incomplete:
    case ListOutcome::Listed:
        break;
    }
    for (const LeaderboardRow &row : reply.list.rows)
        tbl_Leaderboard->AddItem(std::vector<std::string>(row.begin(), row.end()));
    if (reply.outcome != ListOutcome::Listed)
        return 0;
    // Positions count from 1 and table rows from 0: position 5 is row 4. Position 0 becomes -1,
    // and the view then goes to the top row.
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
    // This case and the next two break instead of returning, so that the debug note at the end can
    // still follow.
    case SubmitOutcome::TooSlow:
        Tell("CMESSAGE_LEADERBOARDSLOW");
        break;
    case SubmitOutcome::Submitted:
        // The success box waits for a list read to its end, so it is not shown on top of a failed
        // fetch.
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
