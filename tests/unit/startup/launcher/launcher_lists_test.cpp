/*
 * Checks the launcher's two lists, the language codes and the display modes. Both are shared
 * state, so the tests save or clear them around their work.
 */
#include <gtest/gtest.h>

#include "startup/launcher/launcher_lists.h"

namespace {

TEST(LauncherLists, LanguageCodesAndIndices) {
    const auto saved = locales;
    locales = {"de", "en"};
    EXPECT_EQ(GetLanguageNum("en"), 1);
    EXPECT_EQ(GetLanguageNum("EN"), -1);
    EXPECT_EQ(GetLanguageNum(""), -1);
    locales = {"de", "en", "fr"};
    // An index outside the list is brought to its nearest end, and an empty list gives "en".
    EXPECT_EQ(GetLanguageName(-5), "de");
    EXPECT_EQ(GetLanguageName(1), "en");
    EXPECT_EQ(GetLanguageName(99), "fr");
    locales.clear();
    EXPECT_EQ(GetLanguageName(0), "en");
    locales = saved;
}

TEST(LauncherLists, DisplayModesAreOfferedOnce) {
    TMyGfxModes::list.clear();
    EXPECT_EQ(TMyGfxModes::OnListAlready(800, 600), 0);
    TMyGfxModes::Create(1024, 768);
    EXPECT_EQ(TMyGfxModes::OnListAlready(1024, 768), 1);
    EXPECT_EQ(TMyGfxModes::OnListAlready(1024, 600), 0);
    // Width and height have to match in that order.
    EXPECT_EQ(TMyGfxModes::OnListAlready(768, 1024), 0);
    TMyGfxModes::list.clear();
}

} // namespace
