// The built-in list of language names.
#include <gtest/gtest.h>

#include <algorithm>

#include "locale/languages.h"

namespace {

// Checks the built-in language list through GetLanguage, whose second argument picks the native
// name (1) or the English one (0) and which hands back an unknown code such as "xx" unchanged.
TEST(Languages, NamesComeNativeOrEnglish) {
    struct Case {
        const char *code;
        int native;
        const char *name;
    } cases[] = {
        {"en", 1, "English"},
        {"ae", 1, "Avestan"},
        {"jp", 0, "Japanese"},
        {"jp", 1, "日本語"},
        {"br", 1, "Português Brasileiro"},
        {"mo", 1, "Молдовеняскэ"},
        {"nb", 0, "Norwegian Bokmål"},
        {"fr", 1, "Français"},
        {"xx", 1, "xx"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetLanguage(c.code, c.native), c.name) << c.code;
    }
}

TEST(Languages, TheListHolds190CodesInOrder) {
    const auto codes = GetSystemLocales();
    ASSERT_EQ(codes.size(), 190u);
    EXPECT_EQ(codes.front(), "aa");
    EXPECT_EQ(codes.back(), "zu");
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    // Counts the codes whose two names are equal; "en" is left out because English is its own
    // native name. The bound below is a minimum, so more such codes still pass.
    const auto withoutNative = std::count_if(codes.begin(), codes.end(), [](const std::string &code) {
        return GetLanguage(code, 1) == GetLanguage(code, 0) && code != "en";
    });
    EXPECT_GE(withoutNative, 22);
}

} // namespace
