/*
 * Asks the master server over HTTP and turns its plain-text replies into results and table rows.
 * Requests pass through MasterRequest, which splits the body into lines; for a publication, an
 * announcement or a withdrawal any text in them means refusal, while for the two lists they are
 * the entries. Game lines are trimmed by GameListing, and that same form serves both
 * ServerTableRows, which builds the table, and TServer::ListedIn, which looks for the own game. A
 * TServer ties a publication to its lifetime, as its destructor withdraws the game.
 */
#include "online/master_server.h"

#include <algorithm>

#include "config/network_settings.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/own_address.h"
#include "platform/printable_text.h"
#include "platform/wire_text.h"

namespace {

// The order matters: converted first, "é" is the single byte E9 and goes out as %E9, not as the
// two bytes UTF-8 has for it.
std::string Encode(const std::string &utf8) {
    return wire::PercentEncode(wire::ToLatin1(utf8));
}

// What a reply's lines are trimmed of.
constexpr const char *kBlank = " \t\r\n\f\v";

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    // Cannot fail here, since a character that is not blank has just been found.
    const size_t last = text.find_last_not_of(kBlank);
    return std::string(text.substr(first, last - first + 1));
}

// A listed field as shown.
std::string CleanField(std::string_view field) {
    return wire::CleanField(field, kMaxListingField);
}

// The text up to the next "|" (the rest carries on after it), or, without one, an empty field
// and the rest unchanged.
std::string_view NextField(std::string_view &rest) {
    const size_t bar = rest.find('|');
    if (bar == std::string_view::npos)
        return {};
    const std::string_view field = rest.substr(0, bar);
    rest.remove_prefix(bar + 1);
    return field;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string PublishQuery(const std::string &gameName, const std::string &track, const std::string &settings, int racers,
                         const std::string &status) {
    return "?action=addserver&hostname=" + Encode(gameName) + "&track=" + Encode(track) +
           "&settings=" + Encode(settings) + "&racers=" + std::to_string(racers) + "&status=" + Encode(status);
}

// The fields of a published game's listing line after its address, as the server lists them.
std::string ListedFields(const std::string &gameName, const std::string &track, const std::string &settings, int racers,
                         const std::string &status) {
    // The order is that of a listing line after its address, for example "Ann|oval|3_laps|2|open".
    // ServerTableRows reads the fields in the same order, so the two have to change together.
    std::string fields = wire::ToLatin1(gameName) + "|" + wire::ToLatin1(track) + "|" + wire::ToLatin1(settings) + "|" +
                         std::to_string(racers) + "|" + wire::ToLatin1(status);
    // GameListing trims the lines it returns; a status ending in a blank would otherwise never
    // match in ListedIn.
    fields.erase(fields.find_last_not_of(kBlank) + 1);
    return fields;
}

} // namespace

MasterServerLink CurrentMasterServerLink() {
    // The settings are read at each call, while a TServer keeps the link it was made with and so
    // withdraws its game where it published it.
    const NetworkSettings settings = ReadNetworkSettings();
    return {settings.masterServer + kMasterServerPath, settings.ownAddress};
}

bool MasterRequest(const MasterServerLink &link, const std::string &query, std::vector<std::string> &lines,
                   long *status) {
    // Emptied before the request, so a failure leaves no lines of an earlier reply behind. The
    // status is not written on failure, which is why callers start theirs at 0.
    lines.clear();
    io::HttpOptions options;
    options.connectTimeoutMs = kMasterConnectTimeoutMs;
    options.totalTimeoutMs = kMasterTotalTimeoutMs;
    options.sourceAddress = link.ownAddress;
    const io::HttpResult result = io::HttpGet(link.baseUrl + query, options);
    if (!result.ok) {
        sys::LogLine("Master server: " + result.error);
        return false;
    }
    // The lists read only the body; a withdrawal, which answers nothing when done, reads the status too.
    lines = ReplyLines(result.body);
    if (status)
        *status = result.status;
    // True says only that a reply came. Its status and text are for the caller to judge.
    return true;
}

std::vector<std::string> ReplyLines(std::string_view body) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A line feed at the end of the body adds no empty line, but blank lines in between are kept:
    // "a\r\n\r\nb\r\n" gives "a", "" and "b".
    while (start < body.size() && lines.size() < kMaxListingLines) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string line(body.substr(start, end - start));
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(std::move(line));
        // Without a further line feed, end is the body's size, so start passes it and the loop
        // ends.
        start = end + 1;
    }
    return lines;
}

// The withdrawal is a request like the others and holds the program until it is answered or times
// out, so releasing an object can take seconds. Without a base address nothing is sent.
TServer::~TServer() {
    if (!link_.baseUrl.empty())
        WithdrawGame(link_);
}

std::unique_ptr<TServer> TServer::Create(const MasterServerLink &link, const std::string &gameName,
                                         const std::string &track, const std::string &settings, int racers,
                                         const std::string &status) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TServer> server(new TServer(link));
    if (server->Publish(gameName, track, settings, racers, status) == 1)
        return server;
    return nullptr; // released here, which withdraws whatever was listed
}

int TServer::Publish(const std::string &gameName, const std::string &track, const std::string &settings, int racers,
                     const std::string &status) {
    std::vector<std::string> lines;
    if (!MasterRequest(link_, PublishQuery(gameName, track, settings, racers, status), lines))
        return 0;
    for (const std::string &line : lines)
        if (!Trim(line).empty())
            return 0; // any text is a refusal
    // Reached only when the server took the values. After a refusal or a failed request listed_
    // keeps the line of the last publication that succeeded.
    listed_ = ListedFields(gameName, track, settings, racers, status);
    return 1;
}

bool TServer::ListedIn(const std::vector<std::string> &listing) const {
    return std::any_of(listing.begin(), listing.end(), [this](const std::string &line) {
        // The address in front of the first bar is skipped, because listed_ begins at the game
        // name. The rest must match byte for byte.
        const size_t bar = line.find('|');
        return bar != std::string::npos && std::string_view(line).substr(bar + 1) == listed_;
    });
}

int TServer::Refresh() {
    std::vector<std::string> lines;
    // The text of the answer is not looked at; whether the game is still in the list is what
    // ListedIn tells.
    return MasterRequest(link_, "?action=refreshserver", lines) ? 1 : 0;
}

std::vector<std::string> TServer::Request(const MasterServerLink &link, bool *reached) {
    std::vector<std::string> lines;
    long status = 0;
    const bool ok = MasterRequest(link, "?action=listservers", lines, &status);
    // Any other status is a refusal (a server stopping, a proxy's error page), not a list: an
    // empty listing then says nothing of the games.
    if (reached)
        *reached = ok && status == 200;
    // The text of a refusal comes back as lines too, so the result is a list of games only when
    // `reached` says so.
    return GameListing(lines);
}

std::vector<std::string> GameListing(const std::vector<std::string> &lines) {
    std::vector<std::string> listing;
    for (const std::string &line : lines) {
        std::string trimmed = Trim(line);
        if (trimmed.empty())
            continue;
        // Logged before the move below, which leaves the string without a value to rely on.
        sys::LogLine(LoggableListingLine(trimmed));
        listing.push_back(std::move(trimmed));
    }
    return listing;
}

std::vector<ServerTableRow> ServerTableRows(const std::vector<std::string> &lines) {
    std::vector<ServerTableRow> rows;
    for (const std::string &line : lines) {
        // Counts the rows made, not the lines read, so dropped lines do not use up the limit.
        if (rows.size() == kMaxListingLines)
            break;
        std::string_view rest = line;
        const std::string_view address = NextField(rest);
        const std::string_view game = NextField(rest);
        const std::string_view track = NextField(rest);
        const std::string_view settings = NextField(rest);
        const std::string_view racers = NextField(rest);
        // Takes all that is left, further bars included. When one bar is missing, racers comes out
        // empty and its text ends up here.
        const std::string_view status = rest;
        // Clients connect to the listed address: anything but a plain address is not offered.
        if (!net::IsDottedIPv4(address))
            continue;
        ServerTableRow row;
        std::string name = CleanField(game);
        // The first colon parts name and password: "Ann:pw" is shown as "* Ann" and gives the
        // password "pw". The field has already been cut by then, so both share the one length
        // limit.
        const size_t colon = name.find(':');
        if (colon != std::string::npos) {
            row.password = name.substr(colon + 1);
            name = "* " + name.substr(0, colon);
        }
        // The table's order differs from the line's, with racers ahead of settings. Settings
        // "3_laps,rain" are shown as "3 laps  /  rain".
        row.cells = {name,
                     CleanField(track),
                     CleanField(racers) + " / 24",
                     Replace(Replace(CleanField(settings), "_", " "), ",", "  /  "),
                     std::string(address),
                     CleanField(status)};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PlayerTableRow> PlayerTableRows(const std::vector<std::string> &lines) {
    std::vector<PlayerTableRow> rows;
    for (const std::string &line : lines) {
        if (rows.size() == kMaxListingLines)
            break;
        if (Trim(line).empty())
            continue;
        const size_t bar = line.find('|');
        PlayerTableRow row;
        std::string game;
        // Without a bar the whole line is taken as the game and the name stays empty.
        if (bar == std::string::npos) {
            game = line;
        } else {
            row.name = CleanField(std::string_view(line).substr(0, bar));
            game = line.substr(bar + 1);
        }
        // Cut before the cleaning, so a password never reaches the row; without a colon the whole
        // text is kept.
        row.game = CleanField(game.substr(0, game.find(':')));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool RequestPlayerList(const MasterServerLink &link, std::vector<PlayerTableRow> &rows) {
    rows.clear();
    sys::LogLine("GetPlayerList");
    std::vector<std::string> lines;
    if (!MasterRequest(link, "?action=listplayers", lines))
        return false;
    // An empty list is a success as well: the rows are then empty and the result is true.
    rows = PlayerListing(lines);
    return true;
}

std::vector<PlayerTableRow> PlayerListing(const std::vector<std::string> &lines) {
    for (const std::string &line : lines)
        if (!Trim(line).empty())
            sys::LogLine(LoggableListingLine(line)); // the game is the second field here too
    return PlayerTableRows(lines);
}

int AnnouncePlayer(const MasterServerLink &link, const std::string &playerName, const std::string &game) {
    sys::LogLine("AddPlayerToList");
    std::vector<std::string> lines;
    if (!MasterRequest(link,
                       "?action=addplayer&playername=" + Encode(playerName) +
                           "&room=" + Encode(game.empty() ? "None" : game),
                       lines))
        return -1;
    // No lines, or only blank ones, mean that the player was listed. The first line with text
    // decides against it and is logged.
    for (const std::string &line : lines) {
        if (!Trim(line).empty()) {
            sys::LogLine("The master server did not list the player: " + sys::PrintableText(line));
            return 0;
        }
    }
    return 1;
}

bool WithdrawGame(const MasterServerLink &link) {
    std::vector<std::string> lines;
    long status = 0;
    if (!MasterRequest(link, "?action=removeserver", lines, &status))
        return false;
    std::string said;
    for (const std::string &line : lines) {
        if (!Trim(line).empty()) {
            said = line;
            break;
        }
    }
    // Both conditions are needed: an error status may come without text, and a refusal may come
    // with status 200.
    if (status == 200 && said.empty())
        return true;
    sys::LogLine("The master server did not withdraw the game: " + std::to_string(status) + " " +
                 sys::PrintableText(said));
    return false;
}

std::string LoggableListingLine(std::string_view line) {
    std::string text;
    // Control characters become spaces, so one listing line cannot spread over several log lines.
    for (char c : line)
        text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    const size_t first = text.find('|');
    if (first == std::string::npos)
        return text;
    const size_t second = text.find('|', first + 1);
    // A players line has just one bar, so its game field runs to the end: "Ann|Room:pw" is logged
    // as "Ann|Room".
    const size_t end = second == std::string::npos ? text.size() : second;
    const size_t colon = text.find(':', first + 1);
    // A colon behind the game field belongs to a later field and stays.
    if (colon != std::string::npos && colon < end)
        text.erase(colon, end - colon);
    return wire::FromLatin1(text);
}
