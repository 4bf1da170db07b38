// The master server's answers, read from the reply's bytes as the client reads a reply: its
// lines, the games list as the lobby's table shows it and the players list as the player table
// shows it. What reaches a table is whole characters without control codes, each listed field
// cut as the client promises, and no game's password goes to the log.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.h"
#include "online/master_server.h"
#include "platform/own_address.h"
#include "platform/printable_text.h"
#include "zel/utf8.h"

namespace {

void Check(bool held) {
    if (!held) {
        std::abort();
    }
}

// Well-formed UTF-8 without a control character: what PrintableLine leaves as it is.
bool Showable(const std::string &text) {
    return sys::PrintableLine(text) == text;
}

bool ShowableField(const std::string &text, size_t maxChars) {
    return Showable(text) && zel_Utf8Length(text) <= maxChars;
}

} // namespace

KV_FUZZ_TARGET(fuzz_master_listing) {
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> lines = ReplyLines(body);
    Check(lines.size() <= kMaxListingLines);
    for (const std::string &line : lines) {
        Check(line.find_first_of("\r\n") == std::string::npos);
    }

    const std::vector<std::string> games = GameListing(lines);
    for (const std::string &game : games) {
        constexpr std::string_view kBlank = " \t\r\n\f\v";
        Check(!game.empty() && kBlank.find(game.front()) == std::string_view::npos &&
              kBlank.find(game.back()) == std::string_view::npos);
        // The log never shows a game's password.
        const std::string logged = LoggableListingLine(game);
        const size_t first = logged.find('|');
        if (first != std::string::npos) {
            Check(logged.substr(first + 1, logged.find('|', first + 1) - first - 1).find(':') == std::string::npos);
        }
    }
    const std::vector<ServerTableRow> rows = ServerTableRows(games);
    Check(rows.size() <= games.size());
    for (const ServerTableRow &row : rows) {
        for (const std::string &cell : row.cells) {
            Check(Showable(cell));
        }
        // The name, "* " before it when a password guards the game.
        Check(ShowableField(row.cells[0], kMaxListingField + 2));
        Check(ShowableField(row.cells[1], kMaxListingField));
        Check(net::IsDottedIPv4(row.cells[4]));
        Check(ShowableField(row.cells[5], kMaxListingField));
        Check(ShowableField(row.password, kMaxListingField));
    }

    for (const PlayerTableRow &player : PlayerListing(lines)) {
        Check(ShowableField(player.name, kMaxListingField));
        Check(ShowableField(player.game, kMaxListingField));
        Check(player.game.find(':') == std::string::npos);
    }
    return 0;
}
