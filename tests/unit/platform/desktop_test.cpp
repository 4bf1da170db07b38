#include <gtest/gtest.h>

#include "platform/desktop.h"

namespace {

TEST(Desktop, OnlyHttpAndHttpsReachTheBrowser) {
    std::vector<std::string> launched;
    sys::SetURLLauncher([&](const std::string &url) {
        launched.push_back(url);
        return true;
    });
    struct Case {
        const char *url;
        bool opens;
    };
    const Case cases[] = {
        {"http://korvane.example/help", true},
        {"https://korvane.example/help?page=1&x=2", true},
        {"HTTPS://korvane.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://korvane.example/", false},
        {"http:/broken", false},
        {" http://korvane.example/", false},
        {"http://korvane.example/ --new-window", false},
        {"http://korvane.example/\nsecond", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        EXPECT_EQ(sys::IsBrowsableURL(c.url), c.opens);
        EXPECT_EQ(sys::OpenURL(c.url), c.opens);
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u);
    }
    sys::SetURLLauncher(nullptr);
}

TEST(Desktop, AppTitle) {
    sys::SetAppTitle("Korvane");
    EXPECT_EQ(sys::AppTitle(), "Korvane");
}

} // namespace
