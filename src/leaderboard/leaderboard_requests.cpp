/*
 * Builds the two leaderboard requests, sends them through one shared blocking transfer, and turns
 * the replies into outcomes. The caller passes in a context that decides whether anything is sent
 * and how the body is read. Listing hands the reply to the list parser, while submitting signs the
 * lap's values and searches the reply for marker texts. What goes to the log is first shortened
 * and stripped of control characters.
 */
#include "leaderboard/leaderboard_requests.h"

#include "config/folders.h"
#include "leaderboard/md5.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/wire_text.h"

namespace {

constexpr size_t kMaxLoggedReply = 2000;

// After a failure `reply` is empty, which SubmitLap relies on when it judges the reply without
// looking at `ok`.
struct Transfer {
    bool ok = false;
    std::string reply;
};

// The body, or with the simple transport its last line; both with the same time-outs.
Transfer Get(const std::string &url, long timeoutMs, const LeaderboardContext &context, const char *simpleNote) {
    io::HttpOptions options;
    options.connectTimeoutMs = timeoutMs;
    options.totalTimeoutMs = timeoutMs;
    options.sourceAddress = context.settings.ownAddress;
    if (context.simpleTransport)
        sys::LogLine(simpleNote);
    io::HttpResult result = io::HttpGet(url, options);
    Transfer transfer;
    transfer.ok = result.ok;
    if (!result.ok) {
        sys::LogLine(result.error);
        return transfer;
    }
    transfer.reply = std::move(result.body);
    // One line break at the very end adds no empty last line: "a\nb\r\n" gives "b". A body ending
    // in an empty line gives an empty reply.
    if (context.simpleTransport) {
        std::string last;
        size_t start = 0;
        while (start < transfer.reply.size()) {
            size_t end = transfer.reply.find('\n', start);
            if (end == std::string::npos)
                end = transfer.reply.size();
            last = transfer.reply.substr(start, end - start);
            if (!last.empty() && last.back() == '\r')
                last.pop_back();
            start = end + 1;
        }
        transfer.reply = last;
    }
    return transfer;
}

// Latin-1 text as it may go to the log: cut, without control characters, in UTF-8.
std::string LoggableReply(std::string_view reply) {
    // The cut is made while each character is still one byte, so it cannot split a UTF-8 sequence.
    // Line breaks become blanks, which keeps the text on one log line.
    std::string text(reply.substr(0, kMaxLoggedReply));
    for (char &c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return wire::FromLatin1(text);
}

// Numbers are held as text too, so the same strings serve the signature, the query and the log.
struct SubmissionValues {
    std::string name, trackno, laptime, country, team, handling, acceleration, topspeed;
};

// The values are matched to the members by position. All of them are strings, so a swapped pair
// would compile and send the wrong fields.
SubmissionValues Latin1Values(const LapSubmission &lap) {
    return {wire::ToLatin1(lap.name),         std::to_string(lap.trackno), std::to_string(lap.laptime),
            wire::ToLatin1(lap.country),      wire::ToLatin1(lap.team),    wire::ToLatin1(lap.handling),
            wire::ToLatin1(lap.acceleration), wire::ToLatin1(lap.topspeed)};
}

// The query without its signature; `escape` percent-encodes the values.
std::string QueryWithoutSignature(const SubmissionValues &v, bool escape) {
    // Unescaped values are for the log only; a URL needs them encoded, or an "&" in a name would
    // start a new parameter.
    auto value = [escape](const std::string &text) { return escape ? wire::PercentEncode(text) : text; };
    return "?name=" + value(v.name) + "&trackno=" + value(v.trackno) + "&laptime=" + value(v.laptime) +
           "&country=" + value(v.country) + "&team=" + value(v.team) + "&handling=" + value(v.handling) +
           "&acceleration=" + value(v.acceleration) + "&topspeed=" + value(v.topspeed);
}

} // namespace

// Only the settings and the mod flag are filled in. `switchedOn` and `simpleTransport` keep their
// defaults, on and off, unless the caller changes them.
LeaderboardContext CurrentLeaderboardContext() {
    LeaderboardContext context;
    context.settings = ReadNetworkSettings();
    context.modChosen = !gModLoc.empty();
    return context;
}

ListReply FetchLeaderboard(int trackno, std::string_view playerName, int personalBestMs,
                           const LeaderboardContext &context) {
    sys::LogLine("RetrieveLeaderboard:" + std::to_string(trackno));
    ListReply result;
    // The result still has its default outcome, NotFetched, and an empty list.
    if (!context.switchedOn || context.modChosen)
        return result;
    const std::string url =
        context.settings.leaderboardServer + kLeaderboardListPath + "?trackno=" + std::to_string(trackno);
    const Transfer transfer = Get(url, kLeaderboardListTimeoutMs, context, "Simple Retrieve");
    if (!transfer.ok) {
        result.outcome = ListOutcome::Failed;
        return result;
    }
    sys::LogLine(LoggableReply(transfer.reply));
    result.list = ParseLeaderboardReply(transfer.reply, playerName, personalBestMs);
    // An incomplete list keeps its rows, so the caller can still show what arrived.
    result.outcome = result.list.complete ? ListOutcome::Listed : ListOutcome::Incomplete;
    if (result.list.complete)
        sys::LogLine(std::to_string(result.list.ownPosition));
    return result;
}

std::string SubmissionQuery(const LapSubmission &lap, std::string_view salt) {
    const SubmissionValues values = Latin1Values(lap);
    // The values are joined without parameter names or separators, in the query's order: name
    // "Ann", track 3 and lap 90000 start the text with "Ann390000". Signing must use the Latin-1
    // bytes before escaping, and changing the order or the encoding changes the signature.
    const std::string signedText = values.name + values.trackno + values.laptime + values.country + values.team +
                                   values.handling + values.acceleration + values.topspeed + std::string(salt);
    return QueryWithoutSignature(values, true) + "&mdfive=" + md5(std::string_view(signedText));
}

SubmitReply JudgeSubmissionReply(std::string_view reply) {
    SubmitReply judged;
    // The cheat flag is independent of the outcome: a reply with both "Cheat!" and "Too slow!"
    // sets the flag and gives TooSlow.
    judged.cheat = reply.find("Cheat!") != std::string_view::npos;
    if (reply.find("Too slow!") != std::string_view::npos)
        judged.outcome = SubmitOutcome::TooSlow;
    else if (reply.find("Time submitted!") != std::string_view::npos)
        judged.outcome = SubmitOutcome::Submitted;
    else
        judged.outcome = SubmitOutcome::NotSubmitted;
    return judged;
}

SubmitReply SubmitLap(const LapSubmission &lap, const LeaderboardContext &context) {
    // A chosen mod stops the submission before anything is logged or sent. `switchedOn` is not
    // consulted here; it governs the list alone.
    if (context.modChosen) {
        SubmitReply refused;
        refused.outcome = SubmitOutcome::ModChosen;
        return refused;
    }
    const std::string base = context.settings.leaderboardServer + kLeaderboardSubmitPath;
    // The log shows the values but never the signature, from which the salt could be guessed.
    sys::LogLine(LoggableReply(base + QueryWithoutSignature(Latin1Values(lap), false)));
    const std::string url = base + SubmissionQuery(lap, context.settings.leaderboardSalt);
    const Transfer transfer = Get(url, kLeaderboardSubmitTimeoutMs, context, "Simple Submit");
    // Only the simple transport reports a failed transfer as CannotConnect. Otherwise the empty
    // reply goes on to be judged, holds no marker and becomes NotSubmitted.
    if (!transfer.ok && context.simpleTransport) {
        SubmitReply failed;
        failed.outcome = SubmitOutcome::CannotConnect;
        return failed;
    }
    return JudgeSubmissionReply(transfer.reply);
}
