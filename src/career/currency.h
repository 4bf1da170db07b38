#pragma once
// Currencies and money texts. All money of the game is whole numbers of one base currency; the
// currency list (read once from "Media\Spend\Currencies.ini") turns an amount into the text the
// player sees. Every caller asks in the display currency OpCurrency.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The display currency code: "EUR" for the whole run.
extern std::string OpCurrency;

class TCurrency;
using TCurrencyRef = std::shared_ptr<TCurrency>;

class TCurrency {
public:
    std::string m_sName;   // code
    std::string m_sSymbol; // put in front of a money text (UTF-8)
    float m_fExchangeRate = 0.0f;
    std::string m_sDescription;

    // Ascending order of code once loaded.
    static std::vector<TCurrencyRef> list;

    virtual ~TCurrency() = default;
    // 1 when the other's code sorts first, else -1 (never 0).
    virtual int Compare(const TCurrency &other) const;
    virtual float DoConversion(float amount) const;

    // Rebuilds the list from the install file; a missing file leaves it empty.
    static int SetUpCurrencies();
    // The exact code, else the first "EUR", else null.
    static TCurrencyRef GetCurrency(std::string_view code);
    // "€1,234,567": symbol, then the converted amount cut toward zero with thousands separators.
    static std::string GetString(std::string_view code, float amount);
    // "€2.5" followed by the million text, "€999" followed by the thousand text, "€-5000".
    static std::string GetStringShort(std::string_view code, float amount);
    // "Euro (€)"; "" for a code that no currency has.
    static std::string GetDescription(std::string_view code);
};

// "1234567" -> "1,234,567", "-123456" -> "-123,456".
std::string GetStringNumberWithCommas(std::string_view text);
// Puts `inserted` in front of the character at `position` (0 in front of all, the length appends).
int StrInsert(std::string &text, std::string_view inserted, int position);
