/*
 * Checks which addresses may be opened and how notices are shown, with both outward effects
 * replaced by lambdas that record what they are given, so neither a browser nor a message box is
 * needed. Launcher, notifier and title are shared by the whole process and the lambdas hold
 * references to a test's locals, so each test clears its hook, and restores the title, before it
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
        // Counting launches apart from the return value catches a refused address that was
        // launched all the same, or an accepted one launched twice.
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u);
    }
    sys::SetURLLauncher(nullptr);
}

TEST(Desktop, NoticesGoToStandardErrorUnderTheAppTitleAndToTheBox) {
    const std::string savedTitle = sys::AppTitle();
    sys::SetAppTitle("Korvane test");
    std::vector<std::pair<std::string, bool>> boxes;
    sys::SetNotifier([&](const std::string &text, bool serious) { boxes.emplace_back(text, serious); });

    testing::internal::CaptureStderr();
    sys::Notify("Disk full", true);
    sys::Notify("Saved");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Korvane test: Disk full\nKorvane test: Saved\n");
    EXPECT_EQ(boxes, (std::vector<std::pair<std::string, bool>>{{"Disk full", true}, {"Saved", false}}));

    sys::SetNotifier(nullptr);
    sys::SetAppTitle(savedTitle);
}

} // namespace
