// Currencies and money texts: the list file's fields, the EUR rule, separators, cutting toward
// zero and the short texts.
#include <gtest/gtest.h>

#include "career_fixture.h"
#include "locale/locale.h"

namespace {

// The short money texts take their suffixes from locale entries, so k and m are added for both the
// current and the default locale.
class Currencies : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        for (const std::string &code : {GetCurrentLocale(), GetDefaultLocale()}) {
            AddLocaleText("sla_Thousand", "k", code, 0);
            AddLocaleText("sla_Million", "m", code, 0);
        }
    }
    void WriteList(const std::string &content) {
        dir_.Write("app/Media/Spend/Currencies.ini", content);
        TCurrency::SetUpCurrencies();
    }
};

TEST_F(Currencies, LinesBecomeCurrenciesSortedByCode) {
    // Only a semicolon in the first column makes a comment; after a blank it is ordinary text.
    // Even the empty line becomes an entry, which gives three empty codes. Line endings are mixed,
    // and the pound sign is a single Latin-1 byte that must come out as UTF-8. Sorting is
    // case-sensitive, so eur comes after XXX.
    WriteList(";comment\r\n"
              "USD,US dollar,1.5,$\r\n"
              " ;blank first: a currency\n"
              "EUR,Euro,1.0,E\n"
              "eur,small,2,e\n"
              "GBP,Pound,0.85,\xA3,extra\n"
              "nocommas\n"
              "\n"
              "XXX,No symbol,1,\n"
              "ABC,desc\n");
    std::vector<std::string> codes;
    for (const TCurrencyRef &c : TCurrency::list) {
        codes.push_back(c->m_sName);
    }
    // A line without commas gives an empty code and the whole line as the symbol.
    EXPECT_EQ(codes, (std::vector<std::string>{"", "", "", "ABC", "EUR", "GBP", "USD", "XXX", "eur"}));
    // Three entries share the empty code, and the one that stands earliest in the file comes
    // first.
    EXPECT_EQ(TCurrency::list[0]->m_sSymbol, " ;blank first: a currency");
    EXPECT_EQ(TCurrency::GetCurrency("EUR")->m_sSymbol, "€");
    EXPECT_EQ(TCurrency::GetCurrency("eur")->m_sSymbol, "e");
    // The symbol is everything after the third comma, further commas included.
    EXPECT_EQ(TCurrency::GetCurrency("GBP")->m_sSymbol, "£,extra");
    EXPECT_FLOAT_EQ(TCurrency::GetCurrency("GBP")->m_fExchangeRate, 0.85f);
    EXPECT_EQ(TCurrency::GetDescription("GBP"), "Pound (£,extra)");
    // Without a symbol the description drops the brackets as well.
    EXPECT_EQ(TCurrency::GetDescription("XXX"), "No symbol");
    EXPECT_EQ(TCurrency::GetDescription("NOPE"), "");
    // "ABC,desc": a missing comma empties its field and hands the rest on.
    EXPECT_EQ(TCurrency::GetDescription("ABC"), " (desc)");
    // With the rate field empty the rate is 0, so any amount converts to 0: 5000 becomes "desc0"
    // in the next check.
    EXPECT_FLOAT_EQ(TCurrency::GetCurrency("ABC")->m_fExchangeRate, 0.0f);
    EXPECT_EQ(TCurrency::GetString("ABC", 5000), "desc0");
    EXPECT_EQ(TCurrency::GetCurrency("NOPE")->m_sName, "EUR"); // the EUR fallback
}

TEST_F(Currencies, MoneyTexts) {
    // The x given for EUR must not show up: that code gets the euro sign whatever the file says.
    WriteList("EUR,Euro,1.0,x\nDKK,Krone,0.85,kr\nNIL,Empty,1.0,\n");
    struct Case {
        const char *code;
        float amount;
        const char *text;
    };
    // The amount is multiplied by the rate, then cut: 1234 * 0.85 = 1048.9 gives 1,048. Cutting
    // -0.7 leaves 0 without a minus sign. A float cannot hold 16777217, so the text shows
    // 16,777,216. The unknown code ZZZ falls back to EUR.
    const Case cases[] = {
        {"EUR", 0, "€0"},
        {"EUR", 999, "€999"},
        {"EUR", 999.9f, "€999"},
        {"EUR", 1000, "€1,000"},
        {"EUR", 1234567, "€1,234,567"},
        {"EUR", -0.7f, "€0"},
        {"EUR", -123, "€-123"},
        {"EUR", -500, "€-500"},
        {"EUR", -1500, "€-1,500"},
        {"EUR", -123456, "€-123,456"},
        {"EUR", static_cast<float>(16777217), "€16,777,216"},
        {"EUR", 3e12f, "€2,147,483,647"}, // beyond the int range: clamped, not undefined
        {"DKK", 1234, "kr1,048"},
        {"NIL", 1234, "1,234"},
        {"ZZZ", 50, "€50"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TCurrency::GetString(c.code, c.amount), c.text) << c.code << " " << c.amount;
    }
    // Short texts are cut too: 999999 stays 999k, and 1099999 gives 1.0 million, whose zero tenth
    // is dropped. Negative amounts are not shortened and get no separator either.
    const Case shortCases[] = {
        {"EUR", 999, "€999"},    {"EUR", 1000, "€1k"},      {"EUR", 999999, "€999k"},  {"EUR", 1000000, "€1m"},
        {"EUR", 1099999, "€1m"}, {"EUR", 1100000, "€1.1m"}, {"EUR", 2500000, "€2.5m"}, {"EUR", -5000, "€-5000"},
    };
    for (const Case &c : shortCases) {
        EXPECT_EQ(TCurrency::GetStringShort(c.code, c.amount), c.text) << c.amount;
    }
}

TEST_F(Currencies, ThousandsSeparators) {
    // The minus sign must not count as a digit, or -100 would become "-,100".
    const std::pair<const char *, const char *> cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"-100", "-100"},
        {"-1000", "-1,000"},
        {"123456", "123,456"},
        {"-123456", "-123,456"},
        {"1234567", "1,234,567"},
        {"", ""},
    };
    for (const auto &[in, out] : cases) {
        EXPECT_EQ(GetStringNumberWithCommas(in), out) << in;
    }
    std::string s = "bc";
    StrInsert(s, "a", 0);
    StrInsert(s, "d", 3);
    // Position 3 was exactly the end of the text; a position past the end appends as well.
    StrInsert(s, "!", 99);
    EXPECT_EQ(s, "abcd!");
}

TEST_F(Currencies, TheShippedListServesTheDisplayCurrency) {
    // This leaves the sandbox for the real data folder and must come before the list is loaded.
    gAppLoc = std::string(KV_SOURCE_DIR) + "/data/";
    TCurrency::SetUpCurrencies();
    EXPECT_EQ(OpCurrency, "EUR");
    // This also requires the shipped EUR rate to leave the amount unchanged.
    EXPECT_EQ(TCurrency::GetString(OpCurrency, 250001), "€250,001");
    EXPECT_FALSE(TCurrency::GetDescription("EUR").empty());
}

TEST_F(Currencies, NoListNoSymbol) {
    TCurrency::SetUpCurrencies(); // the sandbox has no file
    EXPECT_TRUE(TCurrency::list.empty());
    // With an empty list there is no EUR entry to fall back on, so the amount is neither converted
    // nor given a symbol, but the separators remain.
    EXPECT_EQ(TCurrency::GetString("EUR", 1234), "1,234");
}

} // namespace
