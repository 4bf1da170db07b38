// The web page opener against a small HTTP server of the test's own on 127.0.0.2: a page that
// answers opens the (stubbed) browser once, an empty answer does nothing, no server shows the
// connection message; the tuning's proxy and port reach the request; the help address setting.
#include "frontend/dialogs/web_opener.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "config/display.h"
#include "config/folders.h"
#include "config/run_values.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "platform/desktop.h"
#include "platform/keys.h"
#include "skin_fixture.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "zel/gadgets/label.h"

namespace {

// Answers every connection with one fixed HTTP response until it is destroyed, and keeps the
// first line of each request.
class LocalServer {
public:
    explicit LocalServer(std::string body, bool listen = true)
        : body_(std::move(body)), server_(
                                      "127.0.0.2", [this](const std::string &head) { return Answer(head); }, listen) {}
    int Port() const { return server_.Port(); }
    std::string Url(const std::string &path = "/help/") const { return server_.Url(path); }
    std::vector<std::string> Requests() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    kvtest::LocalHttpServer::Reply Answer(const std::string &head) {
        const std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(head.substr(0, head.find("\r\n")));
        return {200, body_};
    }

    std::string body_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    // Last: its thread ends before what it answers from goes.
    kvtest::LocalHttpServer server_;
};

class WebOpener : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        sys::SetURLLauncher([this](const std::string &url) {
            opened.push_back(url);
            return true;
        });
        onFrame = [this](int frame) {
            if (frame == 1) {
                asked.push_back(lbl_MessageBox_Description->GetText());
                input::TestFeed().KeyPress(VKEY_RETURN);
            }
        };
        gProxy.clear();
        gPort = 0;
        gFullscreen = 0;
    }
    void TearDown() override {
        input::TestFeed().KeyRelease(VKEY_RETURN);
        sys::SetURLLauncher(nullptr);
        gProxy.clear();
        gPort = 0;
        gFullscreen = 0;
        ShippedSkinTest::TearDown();
    }
    int Open(const std::string &url) {
        frames = 0;
        input::TestFeed().KeyRelease(VKEY_RETURN);
        return OpenWeb(url);
    }

    std::vector<std::string> opened;
    std::vector<std::string> asked;
};

const char *const kNoConnection =
    "The page could not be reached. Check your internet connection, or the online help address in "
    "Settings/Network.ini of your Korvane folder.";

TEST_F(WebOpener, APageThatAnswersOpensTheBrowserOnceAndNothingElseDoes) {
    LocalServer page("<html>Korvane help</html>");
    LocalServer empty("");
    LocalServer none("", false);
    ASSERT_NE(page.Port(), 0);
    ASSERT_NE(none.Port(), 0);

    EXPECT_EQ(Open(page.Url()), 0);
    EXPECT_EQ(opened, std::vector<std::string>{page.Url()});
    EXPECT_EQ(page.Requests(), std::vector<std::string>{"GET /help/ HTTP/1.1"}) << "one plain GET";
    EXPECT_TRUE(asked.empty());

    opened.clear();
    Open(empty.Url());
    EXPECT_TRUE(opened.empty()) << "an empty answer does nothing";
    EXPECT_TRUE(asked.empty());

    for (const std::string &url : {none.Url(), std::string("file:///etc/passwd"), std::string("not an address")}) {
        SCOPED_TRACE(url);
        asked.clear();
        Open(url);
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(asked, std::vector<std::string>{kNoConnection});
        EXPECT_EQ(bMessageBoxIsUp, 0);
    }
}

TEST_F(WebOpener, LeavesFullScreenOnlyForAPageThatOpens) {
    LocalServer page("help");
    LocalServer none("", false);
    gFullscreen = 1;
    Open(none.Url());
    EXPECT_EQ(gFullscreen, 1) << "a failed probe leaves the display as it was";
    Open(page.Url());
    EXPECT_EQ(gFullscreen, 0);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WebOpener, GoesThroughTheTuningsProxyOrOnItsPort) {
    LocalServer page("help");
    LocalServer none("", false);
    // A proxy of three characters or fewer is none: the port setting is used instead, in place
    // of the address's own port.
    gProxy = "abc";
    gPort = page.Port();
    Open(none.Url("/p"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(page.Requests(), std::vector<std::string>{"GET /p HTTP/1.1"});

    // A longer one carries the request, and the port setting is left alone.
    opened.clear();
    gProxy = "127.0.0.2:" + std::to_string(page.Port());
    gPort = none.Port();
    Open("http://korvane.example/help/");
    EXPECT_EQ(opened, std::vector<std::string>{"http://korvane.example/help/"});
    ASSERT_EQ(page.Requests().size(), 2u);
    EXPECT_EQ(page.Requests()[1], "GET http://korvane.example/help/ HTTP/1.1");
}

TEST(OnlineHelpAddress, IsTheNetworkSettingWhenItIsAWebAddress) {
    kvtest::TempFolder user;
    const std::string saved = gSaveloc;
    gSaveloc = user.Root() + "/";
    struct Case {
        const char *file;
        std::string address;
    };
    const Case cases[] = {
        {nullptr, kDefaultOnlineHelpAddress},
        {"masterserver=http://127.0.0.1:8080\r\n", kDefaultOnlineHelpAddress},
        {"onlinehelp=http://127.0.0.3:8000/Help/Index.html\r\n", "http://127.0.0.3:8000/Help/Index.html"},
        {"onlinehelp= https://127.0.0.3/help \r\n", "https://127.0.0.3/help"},
        {"onlinehelp=file:///etc/passwd\n", kDefaultOnlineHelpAddress},
        {"onlinehelp=http://a b/\n", kDefaultOnlineHelpAddress},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        if (c.file) {
            user.Write("Settings/Network.ini", c.file);
        }
        EXPECT_EQ(ReadOnlineHelpAddress(), c.address);
    }
    gSaveloc = saved;
}

} // namespace
