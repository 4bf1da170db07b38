#include "http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

namespace server {

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr SteadyClock::time_point kNoDeadline = SteadyClock::time_point::max();
constexpr size_t kMaxLoggedPath = 200;
// At a stop, for the answers given last to be sent.
constexpr std::chrono::seconds kSendAtStop{2};

// The status the library last refused a request with on this thread: it says so in a message
// of its own just before it closes that connection, on the same thread.
thread_local std::string tRefusal;

std::string Clip(std::string path) {
    if (path.size() > kMaxLoggedPath)
        path.resize(kMaxLoggedPath);
    return path;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::string AddressText(const sockaddr *address) {
    if (address == nullptr || address->sa_family != AF_INET)
        return "-";
    char text[INET_ADDRSTRLEN] = "";
    const auto *in = reinterpret_cast<const sockaddr_in *>(address);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return text;
}

// A length of none, however many zeros it is written with (the library has taken the blanks
// around it off, or refused it).
bool ZeroLength(const char *length) {
    return length[0] != '\0' && length[std::strspn(length, "0")] == '\0';
}

// A request announcing a body (some clients say "Content-Length: 0" on every request).
bool HasBody(MHD_Connection *connection) {
    const char *length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    return (length != nullptr && !ZeroLength(length)) ||
           MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING) != nullptr;
}

} // namespace

bool HttpRequest::Param(const char *key, std::string &value) const {
    for (const auto &[name, text] : query)
        if (name == key) {
            value = text;
            return true;
        }
    return false;
}

struct HttpServer::Connection {
    int socket = -1;
    std::string remote;
    SteadyClock::time_point deadline = kNoDeadline;
    bool expired = false; // shut down by the watchdog
    int requests = 0;
};

struct HttpServer::Awaited {
    std::mutex mutex;
    MHD_Connection *connection = nullptr;
    std::string asked; // "address METHOD path", for the log line of an answer that came too late
    std::optional<HttpAnswer> answer;
    bool given = false;     // answered, by the handler or the stop
    bool atStop = false;    // refused by the stop, the handler's answer not having come
    bool suspended = false; // the connection is set aside until the answer comes
    bool ended = false;     // the request ended without it (the library stopped)
};

struct HttpServer::Exchange {
    Connection *connection = nullptr;
    std::string path;                 // as it came, up to the query, for the log of a refused request
    std::shared_ptr<Awaited> awaited; // once the request is handed on
    bool sent = false;                // its answer is queued
    const char *refusal = nullptr;    // why it was closed unanswered, when the server knows
};

// The library's callbacks, in the forms it calls them.
struct HttpCallbacks {
    static HttpServer::Connection *ConnectionOf(MHD_Connection *connection) {
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<HttpServer::Connection *>(info->socket_context) : nullptr;
    }

    static void Notified(void *self, MHD_Connection *connection, void **socketContext,
                         MHD_ConnectionNotificationCode event) {
        auto &http = *static_cast<HttpServer *>(self);
        if (event == MHD_CONNECTION_NOTIFY_STARTED) {
            auto *state = new HttpServer::Connection;
            if (const MHD_ConnectionInfo *fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
                state->socket = fd->connect_fd;
            if (const MHD_ConnectionInfo *peer =
                    MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
                state->remote = AddressText(peer->client_addr);
            state->deadline = SteadyClock::now() + std::chrono::seconds(http.limits_.headSeconds);
            std::lock_guard lock(http.mutex_);
            http.sockets_[state] = state->socket;
            *socketContext = state;
            return;
        }
        auto *state = static_cast<HttpServer::Connection *>(*socketContext);
        if (state == nullptr)
            return;
        bool expired = false;
        {
            std::lock_guard lock(http.mutex_);
            http.sockets_.erase(state);
            expired = state->expired;
        }
        if (state->requests == 0) {
            std::string why = "closed without a request";
            if (!tRefusal.empty())
                why = "refused " + tRefusal + " before its path";
            else if (expired)
                why += ": no whole head within " + std::to_string(http.limits_.headSeconds) + " s";
            http.log_(Stamp() + " " + state->remote + " " + why);
        }
        tRefusal.clear();
        delete state;
        *socketContext = nullptr;
    }

    static void *RequestLine(void *, const char *uri, MHD_Connection *connection) {
        auto *exchange = new HttpServer::Exchange;
        exchange->connection = ConnectionOf(connection);
        // The query carries game passwords and signatures: it never reaches the log.
        const char *end = std::strchr(uri, '?');
        exchange->path = Clip(std::string(uri, end ? static_cast<size_t>(end - uri) : std::strlen(uri)));
        if (exchange->connection != nullptr)
            ++exchange->connection->requests;
        return exchange;
    }

    static MHD_Result Access(void *self, MHD_Connection *connection, const char *url, const char *method, const char *,
                             const char *, size_t *uploadSize, void **context) {
        auto &http = *static_cast<HttpServer *>(self);
        auto *exchange = static_cast<HttpServer::Exchange *>(*context);
        if (exchange == nullptr) {
            exchange = static_cast<HttpServer::Exchange *>(RequestLine(self, url, connection));
            *context = exchange;
        }
        if (exchange->sent) {
            // A body (the protocol has none) is dropped unread; the connection closes after the answer.
            *uploadSize = 0;
            return MHD_YES;
        }
        if (!exchange->awaited) {
            http.SetDeadline(exchange->connection, kNoDeadline);
            if (!http.Ask(connection, *exchange, url, method)) {
                exchange->refusal = "the server is stopping";
                return MHD_NO;
            }
        }
        // The answer once it has come (called again when the connection is resumed); until then
        // the connection is set aside, and the worker serves the others.
        HttpAnswer answer;
        {
            std::lock_guard lock(exchange->awaited->mutex);
            if (!exchange->awaited->answer) {
                MHD_suspend_connection(connection);
                exchange->awaited->suspended = true;
                return MHD_YES;
            }
            answer = std::move(*exchange->awaited->answer);
            exchange->awaited->answer.reset();
        }
        return http.Send(connection, *exchange, answer, url, method) ? MHD_YES : MHD_NO;
    }

    static void Completed(void *self, MHD_Connection *, void **context, MHD_RequestTerminationCode reason) {
        auto &http = *static_cast<HttpServer *>(self);
        auto *exchange = static_cast<HttpServer::Exchange *>(*context);
        if (exchange == nullptr)
            return;
        *context = nullptr;
        HttpServer::Connection *connection = exchange->connection;
        std::optional<HttpAnswer> unsent; // given, and still waiting for its connection's turn
        if (exchange->awaited) {
            std::lock_guard lock(exchange->awaited->mutex);
            exchange->awaited->ended = true;
            unsent = std::move(exchange->awaited->answer);
        }
        const std::string remote = connection ? connection->remote : std::string("-");
        if (exchange->sent && reason != MHD_REQUEST_TERMINATED_COMPLETED_OK) {
            http.log_(Stamp() + " " + remote + " " + exchange->path +
                      " answer cut short: " + Why(http, connection, reason));
        } else if (!exchange->sent && unsent) {
            // The handler did its part (a write may be stored): the log says so, not "refused".
            http.log_(Stamp() + " " + remote + " " + exchange->path + " " + std::to_string(unsent->status) + " " +
                      unsent->note + ", its answer not sent: " + Why(http, connection, reason));
        } else if (!exchange->sent) {
            std::string why = "the request head was malformed or too large";
            if (!tRefusal.empty())
                why = tRefusal + ", " + why;
            if (exchange->refusal != nullptr)
                why = exchange->refusal;
            if (reason == MHD_REQUEST_TERMINATED_TIMEOUT_REACHED)
                why = "timed out";
            else if (reason == MHD_REQUEST_TERMINATED_CLIENT_ABORT || reason == MHD_REQUEST_TERMINATED_READ_ERROR)
                why = http.Expired(connection) ? "no whole head in time" : "closed by the client";
            else if (reason == MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN)
                why = "the server stopped";
            tRefusal.clear();
            http.log_(Stamp() + " " + remote + " " + exchange->path + " refused: " + why);
        }
        http.SetDeadline(connection, SteadyClock::now() + std::chrono::seconds(http.limits_.headSeconds));
        const bool handedOn = exchange->awaited != nullptr;
        delete exchange;
        if (handedOn)
            http.Ended();
    }

    // Why a request ended before its answer was sent.
    static std::string Why(HttpServer &http, HttpServer::Connection *connection, MHD_RequestTerminationCode reason) {
        switch (reason) {
        case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED:
            return "timed out";
        case MHD_REQUEST_TERMINATED_CLIENT_ABORT:
        case MHD_REQUEST_TERMINATED_READ_ERROR:
            return http.Expired(connection) ? "its deadline passed" : "closed by the client";
        case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN:
            return "the server stopped";
        default:
            return "the connection failed";
        }
    }

    static MHD_Result CollectQuery(void *list, MHD_ValueKind, const char *key, size_t keySize, const char *value,
                                   size_t valueSize) {
        static_cast<std::vector<std::pair<std::string, std::string>> *>(list)->emplace_back(
            std::string(key, keySize), value ? std::string(value, valueSize) : std::string());
        return MHD_YES;
    }

    static void LibraryMessage(void *self, const char *format, va_list args) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        // A refused request is logged with its address when its connection ends.
        constexpr const char kRefused[] = "Error processing request (HTTP response code is ";
        if (std::strncmp(text, kRefused, sizeof kRefused - 1) == 0) {
            tRefusal.assign(text + sizeof kRefused - 1, 3);
            return;
        }
        std::string line = std::string("korvane-server: http: ") + text;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        static_cast<HttpServer *>(self)->log_(line);
    }
};

HttpServer::HttpServer(HttpLimits limits, Handler handler, LogSink log)
    : limits_(limits), handler_(std::move(handler)), log_(std::move(log)) {}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Expired(Connection *connection) {
    std::lock_guard lock(mutex_);
    return connection != nullptr && connection->expired;
}

void HttpServer::SetDeadline(Connection *connection, std::chrono::steady_clock::time_point deadline) {
    if (connection == nullptr)
        return;
    std::lock_guard lock(mutex_);
    connection->deadline = deadline;
}

bool HttpServer::Ask(MHD_Connection *connection, Exchange &exchange, const char *url, const char *method) {
    auto awaited = std::make_shared<Awaited>();
    awaited->connection = connection;
    HttpRequest request;
    request.remote = exchange.connection ? exchange.connection->remote : "-";
    awaited->asked = request.remote + " " + Clip(method) + " " + Clip(url);
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        ++open_;
        unanswered_.insert(awaited);
    }
    exchange.awaited = awaited;
    const Reply reply = [this, awaited](HttpAnswer answer) { Give(awaited, std::move(answer), false); };
    request.method = method;
    request.path = url;
    const int lines = MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr);
    if (lines > limits_.headLines) {
        reply({MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE, "", "refused: " + std::to_string(lines) + " header lines"});
    } else if (HasBody(connection)) {
        // Answered before the body, which is never read: an answer that waited would be sent only
        // after it.
        reply({MHD_HTTP_BAD_REQUEST, "", "refused: a request body"});
    } else {
        MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, HttpCallbacks::CollectQuery, &request.query);
        handler_(request, reply);
    }
    return true;
}

void HttpServer::Give(const std::shared_ptr<Awaited> &awaited, HttpAnswer answer, bool atStop) {
    {
        std::lock_guard lock(awaited->mutex);
        if (awaited->given) {
            if (awaited->atStop && !atStop)
                log_(Stamp() + " " + awaited->asked + " " + std::to_string(answer.status) + " " + answer.note +
                     ", after the stop had refused it");
            return;
        }
        awaited->given = true;
        awaited->atStop = atStop;
        awaited->answer = std::move(answer);
        if (awaited->suspended && !awaited->ended) {
            awaited->suspended = false;
            MHD_resume_connection(awaited->connection);
        }
    }
    std::lock_guard lock(mutex_);
    unanswered_.erase(awaited);
}

void HttpServer::Ended() {
    {
        std::lock_guard lock(mutex_);
        --open_;
    }
    ended_.notify_all();
}

bool HttpServer::Send(MHD_Connection *connection, Exchange &exchange, const HttpAnswer &answer, const char *url,
                      const char *method) {
    exchange.sent = true;
    std::string line = Stamp() + " " + (exchange.connection ? exchange.connection->remote : std::string("-")) + " " +
                       Clip(method) + " " + Clip(url) + " " + std::to_string(answer.status);
    if (!answer.note.empty())
        line += " " + answer.note;
    log_(line);
    MHD_Response *response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char *>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (response == nullptr)
        return false;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=ISO-8859-1");
    if (HasBody(connection) || answer.status == MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE)
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    SetDeadline(exchange.connection, SteadyClock::now() + std::chrono::seconds(limits_.answerSeconds));
    return queued == MHD_YES;
}

int HttpServer::Start(const std::string &address, int port, std::string &error) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        error = "not an IPv4 address";
        return 0;
    }
    const unsigned flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG | MHD_ALLOW_SUSPEND_RESUME;
    daemon_ = MHD_start_daemon(
        flags, static_cast<uint16_t>(port), nullptr, nullptr, &HttpCallbacks::Access, this, MHD_OPTION_EXTERNAL_LOGGER,
        &HttpCallbacks::LibraryMessage, this, MHD_OPTION_SOCK_ADDR, &where, MHD_OPTION_THREAD_POOL_SIZE,
        static_cast<unsigned>(limits_.workers), MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits_.connections),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(limits_.connectionsPerAddress),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.headBytes, MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits_.answerSeconds), MHD_OPTION_LISTEN_BACKLOG_SIZE, 511u, MHD_OPTION_URI_LOG_CALLBACK,
        &HttpCallbacks::RequestLine, this, MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::Completed, this,
        MHD_OPTION_NOTIFY_CONNECTION, &HttpCallbacks::Notified, this, MHD_OPTION_END);
    if (daemon_ == nullptr) {
        error = std::strerror(errno);
        return 0;
    }
    const MHD_DaemonInfo *bound = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        watching_ = true;
    }
    watchdog_ = std::thread([this] { Watch(); });
    return bound ? bound->port : port;
}

void HttpServer::Stop() {
    if (daemon_ == nullptr)
        return;
    // No request is handed on from here. The library closes every connection when it stops, those
    // whose answer is queued but not yet sent included: each request handed on is let end first.
    // The library must not stop with a connection set aside either, so an answer that has not
    // come within the time is given here, as refused.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(limits_.stopSeconds);
    int underWay = 0;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        underWay = open_;
    }
    if (underWay > 0)
        log_(Stamp() + " stopping: " + std::to_string(underWay) + " requests under way");
    std::vector<std::shared_ptr<Awaited>> late;
    {
        std::unique_lock lock(mutex_);
        ended_.wait_until(lock, deadline, [this] { return open_ == 0; });
        late.assign(unanswered_.begin(), unanswered_.end());
    }
    const std::string refusal = "refused: no answer within " + std::to_string(limits_.stopSeconds) + " s of the stop";
    for (const std::shared_ptr<Awaited> &awaited : late)
        Give(awaited, {MHD_HTTP_SERVICE_UNAVAILABLE, "Refused: the server is stopping\n", refusal}, true);
    {
        // Refusals, and answers that came just in time, are sent in a moment.
        std::unique_lock lock(mutex_);
        ended_.wait_for(lock, kSendAtStop, [this] { return open_ == 0; });
        watching_ = false;
    }
    wake_.notify_all();
    watchdog_.join();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

void HttpServer::Watch() {
    std::unique_lock lock(mutex_);
    while (watching_) {
        wake_.wait_for(lock, std::chrono::milliseconds(250));
        const SteadyClock::time_point now = SteadyClock::now();
        for (auto &[connection, socket] : sockets_)
            if (!connection->expired && connection->deadline <= now) {
                connection->expired = true;
                ::shutdown(socket, SHUT_RDWR);
            }
    }
}

} // namespace server
