// The outside servers' settings: read from the user folder, never written, every wrong value
// replaced by the built-in one with a log line that never holds the salt.
#include <gtest/gtest.h>

#include <string>

#include "config/network_settings.h"
#include "platform/log.h"
#include "platform/own_address.h"
#include "support/temp_folder.h"

namespace network_settings_test {

// Gives each test a temporary folder and logs into it, so that LogCapture can be searched for what
// the reader reported.
class NetworkSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before logging is switched on, and TearDown undoes the two in the
        // opposite order.
        sys::SetLogPath(dir_.Path("game.log"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath("");
    }
    kvtest::TempFolder dir_;
};

TEST_F(NetworkSettingsTest, AMissingFileGivesTheBuiltInValues) {
    const NetworkSettings settings = ReadNetworkSettingsFrom(dir_.Path("Settings/Network.ini"));
    EXPECT_EQ(settings.masterServer, kDefaultServerAddress);
    EXPECT_EQ(settings.leaderboardServer, kDefaultServerAddress);
    EXPECT_EQ(settings.leaderboardSalt, kDefaultLeaderboardSalt);
    // The built-in own address depends on the machine, so it is compared with the same lookup and
    // then checked for its form.
    EXPECT_EQ(settings.ownAddress, net::FirstOwnIPv4());
    EXPECT_TRUE(net::IsDottedIPv4(settings.ownAddress));
    EXPECT_FALSE(dir_.Read("Settings/Network.ini")) << "the file is only read";
}

TEST_F(NetworkSettingsTest, ValuesOfTheRightFormAreTaken) {
    // The file mixes CR LF and LF line ends, spaces around a value and capitals in a key; none of
    // these may stop a value from being taken.
    const std::string path = dir_.Write("Settings/Network.ini", "masterserver=lobby.example.org:8080\r\n"
                                                                "ownaddress= 127.0.0.3 \n"
                                                                "LeaderboardServer=http://127.0.0.1:9000/\n"
                                                                "leaderboardsalt=qwertyuiop\n");
    const NetworkSettings settings = ReadNetworkSettingsFrom(path);
    EXPECT_EQ(settings.masterServer, "http://lobby.example.org:8080");
    EXPECT_EQ(settings.ownAddress, "127.0.0.3");
    EXPECT_EQ(settings.leaderboardServer, "http://127.0.0.1:9000");
    EXPECT_EQ(settings.leaderboardSalt, "qwertyuiop");
    // Even an accepted salt must stay out of the log.
    EXPECT_EQ(sys::LogCapture().find("qwertyuiop"), std::string::npos);
}

TEST_F(NetworkSettingsTest, WrongFormsAreIgnoredAndLoggedWithoutTheSalt) {
    // Each case spoils one setting and names the log text it must cause. Port 99999 is above
    // 65535, and 127.1 has two parts instead of four. The salts fail by a capital letter, by
    // having nine letters and by having eleven.
    const struct {
        const char *line;
        const char *logged;
    } cases[] = {
        {"masterserver=https://lobby.example.org", "masterserver is not an http address"},
        {"masterserver=host name", "masterserver is not an http address"},
        {"leaderboardserver=127.0.0.1:99999", "leaderboardserver is not an http address"},
        {"leaderboardserver=file:///etc/passwd", "leaderboardserver is not an http address"},
        {"ownaddress=localhost", "ownaddress is not a dotted IPv4 address"},
        {"ownaddress=127.1", "ownaddress is not a dotted IPv4 address"},
        {"leaderboardsalt=Qwertyuiop", "leaderboardsalt is not ten lower-case letters"},
        {"leaderboardsalt=qwertyuio", "leaderboardsalt is not ten lower-case letters"},
        {"leaderboardsalt=qwertyuiopa", "leaderboardsalt is not ten lower-case letters"},
    };
    for (const auto &c : cases) {
        sys::SetLogging(true); // starts the capture afresh
        // Write replaces the file, so it holds just this case's line, and its result is the path
        // to read.
        const NetworkSettings settings = ReadNetworkSettingsFrom(dir_.Write("Settings/Network.ini", c.line));
        // The settings that the line does not mention are checked as well, since one wrong value
        // must not disturb the rest.
        EXPECT_EQ(settings.masterServer, kDefaultServerAddress) << c.line;
        EXPECT_EQ(settings.leaderboardServer, kDefaultServerAddress) << c.line;
        EXPECT_EQ(settings.leaderboardSalt, kDefaultLeaderboardSalt) << c.line;
        EXPECT_TRUE(net::IsDottedIPv4(settings.ownAddress)) << c.line;
        EXPECT_NE(sys::LogCapture().find(c.logged), std::string::npos) << c.line;
        // These eight letters occur in all three wrong salts, so one search covers them, including
        // the one with a capital Q.
        EXPECT_EQ(sys::LogCapture().find("wertyuio"), std::string::npos) << "a salt reached the log: " << c.line;
    }
}

} // namespace network_settings_test
