// The text table: lookups with their fallbacks, merging loads, the available languages, and
// the language file that must be there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locale/locale.h"
#include "support/temp_folder.h"

namespace {

// Drives the program-wide text table with small language files written to a temporary folder.
// Tests load them with LoadLocaleFile, which merges texts into the table, and read them back by
// tag and language code. The table and its current and default codes outlive a test, so the
// fixture resets them before and after each one. Number parsing needs no table and is tested
// without the fixture.
class LocaleTable : public ::testing::Test {
protected:
    void SetUp() override { ResetLocaleState(); }
    void TearDown() override { ResetLocaleState(); }
    std::string Write(const std::string &name, const std::string &body) { return dir_.Write(name, body); }

    kvtest::TempFolder dir_;
};

// Each tag serves one lookup rule: "Accept" and "accept" differ only in case, "OnlyDe" has neither
// Polish nor English, and "Empty" has a Polish text of no characters.
constexpr const char *kFirst = R"(<?xml version="1.0" encoding="UTF-8"?>
<locale>
  <!-- comments and stray elements are passed over -->
  <tag name="Accept"><trans lang="en">Accept</trans><trans lang="pl">Akceptuj</trans></tag>
  <tag name="accept"><trans lang="en">lower</trans></tag>
  <tag name="OnlyDe"><trans lang="de">Nur deutsch</trans></tag>
  <tag name="Empty"><trans lang="en">Fallback</trans><trans lang="pl"></trans></tag>
  <tag name="Nested"><trans lang="en">a &amp; <b>bold</b> &#65;</trans><other lang="en">x</other></tag>
  <tag name="Valued"><trans lang="en" value="$1F">v</trans></tag>
  <note name="Ignored"><trans lang="en">no</trans></note>
</locale>
)";

TEST_F(LocaleTable, LookupFallsBackToTheDefaultLanguageThenToTheTag) {
    LoadLocaleFile(Write("a.kxt", kFirst));
    // The file names no default, so the default stays "en" while an empty code in the cases means
    // "pl".
    SetCurrentLocale("pl");
    struct Case {
        const char *tag;
        const char *code;
        const char *expected;
    } cases[] = {
        {"Accept", "", "Akceptuj"}, // current language
        {"Accept", "fr", "Accept"}, // language the entry lacks: default
        {"Accept", "EN", "Accept"}, // codes are exact, so "EN" falls back too
        {"accept", "", "lower"},    // tags are exact
        {"Empty", "", ""},          // an empty text is a text
        {"OnlyDe", "", "@OnlyDe"},  // neither requested nor default language
        {"OnlyDe", "de", "Nur deutsch"},
        {"Missing", "", "@Missing"},
        {"", "", "@"},
        {"Nested", "en", "a & bold A"}, // whole content, entities resolved
        {"Ignored", "en", "@Ignored"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetLocaleText(c.tag, c.code), c.expected) << c.tag << " / " << c.code;
    }
    // "Valued" has only an English entry, so the value falls back as texts do: $1F is 1 * 16 + 15
    // = 31. With no entry to fall back on, the value is 0.
    EXPECT_EQ(GetLocaleValue("Valued", ""), 31);
    EXPECT_EQ(GetLocaleValue("OnlyDe", ""), 0);
}

TEST_F(LocaleTable, LaterLoadsReplaceTextsAndKeepTheRest) {
    LoadLocaleFile(Write("a.kxt", kFirst));
    // Merging goes by tag and language: only the Polish text of "Accept" is replaced, its English
    // one stays.
    LoadLocaleFile(Write("b.kxt", R"(<locale><tag name="Accept"><trans lang="pl">Zgoda</trans></tag></locale>)"));
    EXPECT_EQ(GetLocaleText("Accept", "pl"), "Zgoda");
    EXPECT_EQ(GetLocaleText("Accept", "en"), "Accept");
    EXPECT_EQ(GetLocaleText("accept", "en"), "lower");
}

TEST_F(LocaleTable, TheFilesDefaultSetsBothCodesAndLangLessTextsDoNotOfferIt) {
    LoadLocaleFile(Write("a.kxt", R"(<locale default="pl"><tag name="Yes"><trans>Tak</trans></tag>
        <tag name="No"><trans lang="de">Nein</trans></tag></locale>)"));
    EXPECT_EQ(GetDefaultLocale(), "pl");
    EXPECT_EQ(GetCurrentLocale(), "pl");
    // The text without a language is found through the default, "pl", since "fr" has no entry.
    EXPECT_EQ(GetLocaleText("Yes", "fr"), "Tak");
    EXPECT_EQ(GetAvailableLocales(), (std::vector<std::string>{"de", "en"}));
    SetCurrentLocale("de");
    EXPECT_EQ(GetDefaultLocale(), "pl");
}

TEST_F(LocaleTable, AvailableCodesAreSortedAndUnique) {
    // English is offered even while the table is empty.
    EXPECT_EQ(GetAvailableLocales(), (std::vector<std::string>{"en"}));
    LoadLocaleFile(Write("a.kxt", R"(<locale><tag name="A"><trans lang="pl">a</trans><trans lang="de">b</trans></tag>
        <tag name="B"><trans lang="pl">c</trans></tag></locale>)"));
    // "pl" occurs twice in the file and "de" comes from both the file and this call, yet each is
    // listed once.
    AddLocaleText("C", "d", "de", 4);
    EXPECT_EQ(GetAvailableLocales(), (std::vector<std::string>{"de", "en", "pl"}));
    EXPECT_EQ(GetLocaleValue("C", "de"), 4);
}

TEST_F(LocaleTable, AResetForgetsEveryTextAndReturnsToEnglish) {
    LoadLocaleFile(
        Write("a.kxt", R"(<locale default="pl"><tag name="Yes"><trans lang="pl">Tak</trans></tag></locale>)"));
    ASSERT_EQ(GetLocaleText("Yes"), "Tak");

    ResetLocaleState();

    // Asking for "pl" outright shows that the text itself is gone, not just that the current
    // language changed.
    EXPECT_EQ(GetLocaleText("Yes", "pl"), "@Yes");
    EXPECT_EQ(GetDefaultLocale(), "en");
    EXPECT_EQ(GetCurrentLocale(), "en");
    EXPECT_EQ(GetAvailableLocales(), (std::vector<std::string>{"en"}));
}

TEST_F(LocaleTable, ANotWellFormedFileAddsNothingAndKeepsTheCodes) {
    // The tag is never closed. The default and the text stand before the error, so neither may
    // take effect until the whole file has parsed.
    LoadLocaleFile(Write("bad.kxt", R"(<locale default="pl"><tag name="A"><trans lang="pl">a</trans></locale>)"));
    EXPECT_EQ(GetLocaleText("A", "pl"), "@A");
    EXPECT_EQ(GetCurrentLocale(), "en");
    EXPECT_EQ(GetAvailableLocales(), (std::vector<std::string>{"en"}));
}

// Leading blanks and a sign are accepted, then "$" selects hex and "%" binary. Reading stops at
// the first character that is no digit of the base, so "%102" gives binary 10, which is 2. Large
// numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1.
TEST(LocaleValue, ReadsDecimalHexAndBinaryUpToTheFirstStranger) {
    struct Case {
        const char *text;
        int value;
    } cases[] = {{"12", 12},   {"  -7", -7}, {"+3", 3},   {"$1F", 31}, {"-$10", -16},    {"%101", 5},
                 {"12x4", 12}, {"abc", 0},   {"%102", 2}, {"$", 0},    {"4294967297", 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(ParseLocaleValue(c.text), c.value) << c.text;
    }
}

using LocaleDeathTest = LocaleTable;

TEST_F(LocaleDeathTest, AMissingFileOrAFolderEndsTheProgramWithItsMessage) {
    const std::string missing = dir_.Path("nope.kxt");
    // EXPECT_EXIT runs the load in a child process, so the exit does not end the test run. The
    // message is matched as a pattern against the error output.
    EXPECT_EXIT(LoadLocaleFile(missing), ::testing::ExitedWithCode(255), "kxt file '" + missing + "' not found");
    const std::string folder = dir_.MakeDir("Languages");
    EXPECT_EXIT(LoadLocaleFile(folder), ::testing::ExitedWithCode(255), "not found");
}

} // namespace
