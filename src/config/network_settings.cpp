/*
 * Builds the network settings by starting from built-in values and replacing those whose key is
 * present with a value that passes its check. Server addresses are brought to one form first, and
 * an own address still empty after the file is read is asked from the machine. Each read goes back
 * to the source for every key and returns a fresh record. NetworkIniPath uses gSaveloc as it
 * stands at the call, so that folder has to be set before the first read.
 */
#include "config/network_settings.h"

#include "config/folders.h"
#include "config/key_value_file.h"
#include "platform/log.h"
#include "platform/own_address.h"

namespace {

// Strips spaces and tabs only; text made of nothing else becomes empty.
std::string Trim(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsSaltWord(const std::string &text) {
    if (text.size() != 10)
        return false;
    for (char c : text)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

} // namespace

std::string NetworkIniPath() {
    // No separator is added, so gSaveloc has to end with one.
    return gSaveloc + "Settings/Network.ini";
}

NetworkSettings ReadNetworkSettings() {
    return ReadNetworkSettingsFrom(NetworkIniPath());
}

std::string NormalizeServerAddress(const std::string &text) {
    std::string rest = text;
    const std::string scheme = "http://";
    if (kv::Lower(rest.substr(0, scheme.size())) == scheme)
        rest = rest.substr(scheme.size());
    else if (rest.find("://") != std::string::npos)
        return {}; // plain HTTP only
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    const size_t colon = rest.find(':');
    const std::string host = rest.substr(0, colon);
    if (host.empty() || host.size() > 253 ||
        host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") != std::string::npos)
        return {};
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        // At most five digits, so stoi cannot overflow or throw; 99999 gets this far and is
        // refused by the range test.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return {};
        const int value = std::stoi(port);
        if (value < 1 || value > 65535)
            return {};
    }
    return scheme + rest;
}

NetworkSettings ReadNetworkSettingsFrom(const std::string &path) {
    NetworkSettings settings;
    settings.masterServer = kDefaultServerAddress;
    settings.leaderboardServer = kDefaultServerAddress;
    settings.leaderboardSalt = kDefaultLeaderboardSalt;
    settings.ownAddress.clear();

    // Leaves the output untouched when the key is absent. A key with a blank value still counts as
    // found, so an empty server or salt is logged as wrong, not passed over in silence.
    auto value = [&path](const char *key, std::string &out) {
        const kv::KeyLookup lookup = kv::LookUpKey(path, key);
        if (!lookup.found)
            return false;
        out = Trim(lookup.value);
        return true;
    };
    std::string text;
    if (value("masterserver", text)) {
        const std::string address = NormalizeServerAddress(text);
        if (address.empty())
            sys::LogLine("Network.ini: masterserver is not an http address; using " + settings.masterServer);
        else
            settings.masterServer = address;
    }
    if (value("leaderboardserver", text)) {
        const std::string address = NormalizeServerAddress(text);
        if (address.empty())
            sys::LogLine("Network.ini: leaderboardserver is not an http address; using " + settings.leaderboardServer);
        else
            settings.leaderboardServer = address;
    }
    if (value("ownaddress", text)) {
        if (net::IsDottedIPv4(text))
            settings.ownAddress = text;
        else
            sys::LogLine("Network.ini: ownaddress is not a dotted IPv4 address; using the machine's own");
    }
    // Covers both an absent key and a refused value, and asks the machine only then.
    if (settings.ownAddress.empty())
        settings.ownAddress = net::FirstOwnIPv4();
    if (value("leaderboardsalt", text)) {
        // A secret: its text never reaches the log.
        if (IsSaltWord(text))
            settings.leaderboardSalt = text;
        else
            sys::LogLine("Network.ini: leaderboardsalt is not ten lower-case letters; using the built-in one");
    }
    return settings;
}
