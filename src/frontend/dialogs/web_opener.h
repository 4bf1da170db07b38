#pragma once
// Web pages in the player's browser, opened only once the game has seen that the page answers,
// so that a player without a connection gets the game's own message instead of a browser error.
#include <string>
#include <string_view>

// The address of the online help page: the key "onlinehelp" of the user folder's
// "Settings/Network.ini" when it holds an http or https address, else kDefaultOnlineHelpAddress.
// Read when the player asks for the page.
extern std::string gOnlineHelpURL;
// A placeholder of a reserved domain that never resolves: the game ships no help site of its
// own, so the page is the player's to set.
constexpr const char *kDefaultOnlineHelpAddress = "https://korvane.example/help/";
std::string ReadOnlineHelpAddress();

// Fetches the page once (time-outs of 5 seconds; through the tuning's proxy when one is set, else
// on the tuning's port): a failure shows "CMESSAGE_INTERNETCONNECTION", an empty answer does
// nothing, any content leaves full screen for a window and opens the page in the browser.
// Only http and https addresses are fetched or opened. Returns 0.
int OpenWeb(std::string_view url);
