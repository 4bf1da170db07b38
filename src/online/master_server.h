#pragma once
// The master-server client: a hosted game's link to the master server (publish, refresh, remove on
// release), the game list and the player list. Requests leave from this machine's own address and
// are made on the program's one thread: each holds its caller until the answer comes or its
// time-out passes (3 s to connect, 5 s in all). A master server that does not answer therefore
// freezes the lobby for up to 5 s a request. In internet mode (LAN asks nothing) a lobby refresh
// makes up to three: the games and the player announced, and a third for the players when this
// machine is in no game, or for the hosted game published again when the games lack it. A press of
// Join makes four; of Host, four when it hosts a game, five when the game is refused (and
// withdrawn), and seven when it cancels one (its withdrawal and two refreshes). The replies are
// outside input. Texts passed in and out are UTF-8; on the wire they are Latin-1.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr const char *kMasterServerPath = "/gameservers/gameservers_krvn127.php";
constexpr long kMasterConnectTimeoutMs = 3000;
constexpr long kMasterTotalTimeoutMs = 5000;
// A reply never gives more lines than this; korvane-server lists no more (its tests hold the two
// bounds together).
constexpr size_t kMaxListingLines = 500;
// Characters kept of each listed field.
constexpr size_t kMaxListingField = 64;

// Where the requests go and leave from.
struct MasterServerLink {
    std::string baseUrl;    // gMasterServerURL: the server's address and kMasterServerPath
    std::string ownAddress; // dotted IPv4 the requests leave from; empty: the system's choice
};

// The link from the user folder's network settings.
MasterServerLink CurrentMasterServerLink();

// Sends one request ("?action=..." with its values already encoded); the reply's body lines (a
// line ends at LF, CR dropped) and, when asked, its HTTP status, or false when the server could
// not be reached in time.
bool MasterRequest(const MasterServerLink &link, const std::string &query, std::vector<std::string> &lines,
                   long *status = nullptr);
// A reply's body as the lines MasterRequest gives: no more than kMaxListingLines.
std::vector<std::string> ReplyLines(std::string_view body);

class TServer {
public:
    // Releasing an object with a base address withdraws its game.
    ~TServer();
    TServer(const TServer &) = delete;
    TServer &operator=(const TServer &) = delete;

    // Publishes a game; null when it was not listed (the object made for it withdraws it again).
    static std::unique_ptr<TServer> Create(const MasterServerLink &link, const std::string &gameName,
                                           const std::string &track, const std::string &settings, int racers,
                                           const std::string &status);
    // Publishes again with these values: 1 when listed (an empty reply), else 0.
    int Publish(const std::string &gameName, const std::string &track, const std::string &settings, int racers,
                const std::string &status);
    // Tells the server the game is still there: 1 when the server answered, else 0.
    int Refresh();
    // Whether a games list, as Request gives it, holds this game as the server last took it.
    bool ListedIn(const std::vector<std::string> &listing) const;
    // The listing lines of the games, trimmed, blank ones left out; `reached` tells whether the
    // server answered with its list (HTTP 200).
    static std::vector<std::string> Request(const MasterServerLink &link, bool *reached = nullptr);

    const std::string &url() const { return link_.baseUrl; }

private:
    explicit TServer(MasterServerLink link) : link_(std::move(link)) {}
    MasterServerLink link_;
    // The listing line of the last publication the server took, from the game name on, as the
    // server lists it: on the wire's bytes, without trailing white space (the list is trimmed).
    std::string listed_;
};

// The lines of a games list reply as TServer::Request gives them: trimmed, blank ones left out,
// each logged without its password.
std::vector<std::string> GameListing(const std::vector<std::string> &lines);

// One row of the lobby's game table: game, track, racers, settings, address and status, and
// the password a join needs.
struct ServerTableRow {
    std::array<std::string, 6> cells;
    std::string password;
};

// The listing lines as the table shows them. A line whose address is not a dotted IPv4
// address is dropped; fields lose control characters and are cut.
std::vector<ServerTableRow> ServerTableRows(const std::vector<std::string> &lines);

// One row of the player table: the name and the game, cut at its first ":".
struct PlayerTableRow {
    std::string name;
    std::string game;
};
std::vector<PlayerTableRow> PlayerTableRows(const std::vector<std::string> &lines);

// The rows of a players list reply as RequestPlayerList gives them, each line logged.
std::vector<PlayerTableRow> PlayerListing(const std::vector<std::string> &lines);
// Fetches the players; false when the server could not be reached.
bool RequestPlayerList(const MasterServerLink &link, std::vector<PlayerTableRow> &rows);
// Announces the player with the game they are in ("None" for an empty one): 1 when listed, 0
// when the server refused (any text in its answer), -1 when it could not be reached.
int AnnouncePlayer(const MasterServerLink &link, const std::string &playerName, const std::string &game);
// Withdraws whatever this machine's address has published: true when the server says it did (200
// and no text). It is asked once: a race step or a screen never waits on it again, and a late
// withdrawal could take off the list a newer game published from the same address (another
// machine behind the same router). A game whose withdrawal failed leaves the list once it goes
// stale there.
bool WithdrawGame(const MasterServerLink &link);

// A listing line as it may go to the log: the game field's password (from its first ":") left
// out.
std::string LoggableListingLine(std::string_view line);
