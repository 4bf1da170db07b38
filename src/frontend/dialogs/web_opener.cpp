/*
 * Settles which address the online help uses and opens pages in the browser after a trial fetch.
 * Both functions rely on sys::IsBrowsableURL: the reader swaps a refused address for the default,
 * while OpenWeb gives it an error text and sends it down the same failure path as a failed fetch.
 */
#include "frontend/dialogs/web_opener.h"

#include "config/display.h"
#include "config/key_value_file.h"
#include "config/network_settings.h"
#include "config/run_values.h"
#include "frontend/dialogs/message_box.h"
#include "platform/desktop.h"
#include "platform/http.h"
#include "platform/log.h"

std::string gOnlineHelpURL = kDefaultOnlineHelpAddress;

std::string ReadOnlineHelpAddress() {
    const kv::KeyLookup lookup = kv::LookUpKey(NetworkIniPath(), "onlinehelp");
    if (!lookup.found) {
        return kDefaultOnlineHelpAddress;
    }
    std::string address = lookup.value;
    while (!address.empty() && (address.back() == ' ' || address.back() == '\t')) {
        address.pop_back();
    }
    const size_t first = address.find_first_not_of(" \t");
    // A value of blanks alone is empty by now, so first is npos; substr(npos) would throw, hence
    // the separate case.
    address = first == std::string::npos ? std::string() : address.substr(first);
    if (!sys::IsBrowsableURL(address)) {
        sys::LogLine("Network.ini: onlinehelp is not an http or https address; using " +
                     std::string(kDefaultOnlineHelpAddress));
        return kDefaultOnlineHelpAddress;
    }
    return address;
}

int OpenWeb(std::string_view url) {
    sys::LogLine("OpenWeb:" + std::string(url));
    io::HttpResult result;
    if (!sys::IsBrowsableURL(url)) {
        result.error = "not an http or https address";
    } else {
        io::HttpOptions options;
        options.connectTimeoutMs = 5000;
        options.totalTimeoutMs = 5000;
        // A proxy of three characters or fewer counts as none, and only then is gPort used.
        if (gProxy.size() > 3) {
            options.proxy = gProxy;
        } else {
            options.port = gPort;
        }
        result = io::HttpGet(url, options);
    }
    if (!result.ok) {
        sys::LogLine(result.error);
        DoMessage("CMESSAGE_INTERNETCONNECTION", 0, "", "", "", "", 0);
        return 0;
    }
    if (result.body.empty()) {
        return 0;
    }
    // Nothing here restores full screen, so the game stays in its window once the browser has
    // opened.
    if (gFullscreen == 1) {
        gFullscreen = 0;
        SetUpGraphicsWindow(0);
    }
    sys::OpenURL(url);
    return 0;
}
