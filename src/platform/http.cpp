#include "platform/http.h"

#include <curl/curl.h>

#include <mutex>

namespace io {

namespace {

// Anything bigger than this is not a master-server list or a leaderboard page.
constexpr size_t kMaxBody = 16 * 1024 * 1024;

struct CurlDeleter {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t CollectBody(char *data, size_t size, size_t count, void *user) {
    auto *body = static_cast<std::string *>(user);
    const size_t n = size * count;
    if (body->size() + n > kMaxBody) {
        return 0; // makes libcurl stop with a write error
    }
    body->append(data, n);
    return n;
}

} // namespace

HttpResult HttpGet(std::string_view url, const HttpOptions &options) {
    HttpResult result;
    InitCurlOnce();
    CurlHandle curl(curl_easy_init());
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    const std::string urlText(url);
    char errorText[CURL_ERROR_SIZE] = {};
    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, urlText.c_str());
    // The URLs come from data files; they must not reach local files or other protocols.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &result.body);
    // An empty proxy also keeps libcurl from taking one from the environment: the proxy is
    // the game's own setting.
    curl_easy_setopt(h, CURLOPT_PROXY, options.proxy.c_str());
    if (!options.proxy.empty()) {
        if (options.proxyPort > 0) {
            curl_easy_setopt(h, CURLOPT_PROXYPORT, options.proxyPort);
        }
    }
    if (options.port > 0 && options.port <= 65535) {
        curl_easy_setopt(h, CURLOPT_PORT, options.port);
    }
    if (!options.sourceAddress.empty()) {
        // "host!" binds the address itself and never takes it for an interface name.
        const std::string from = "host!" + options.sourceAddress;
        curl_easy_setopt(h, CURLOPT_INTERFACE, from.c_str());
    }
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        result.body.clear();
        return result;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = true;
    return result;
}

StreamPtr HttpStream(std::string_view url, const HttpOptions &options) {
    HttpResult result = HttpGet(url, options);
    if (!result.ok) {
        return nullptr;
    }
    return std::make_unique<MemoryStream>(std::vector<unsigned char>(result.body.begin(), result.body.end()));
}

} // namespace io
