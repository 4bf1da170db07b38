/*
 * Loads the currency list and turns whole amounts of the base currency into display texts.
 * GetString and GetStringShort both look the code up with GetCurrency, convert and cut the amount
 * through Converted, and then format the digits. The list is shared static state, so
 * SetUpCurrencies has to run before symbols and rates appear.
 */
#include "career/currency.h"

#include <cmath>

#include "career/list_file.h"
#include "career/row_sort.h"
#include "config/folders.h"
#include "config/key_value_file.h"
#include "locale/locale.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/wire_text.h"

std::string OpCurrency = "EUR";
std::vector<TCurrencyRef> TCurrency::list;

namespace {

// Cut toward zero into the int range; a value that is no number counts as 0.
long long TruncateToInt(float value) {
    // Tested first because NaN fails both range checks below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // As a float this limit rounds up to 2147483648, so any value that passes fits the int range.
    if (value >= 2147483647.0f) {
        return 2147483647LL;
    }
    if (value <= -2147483648.0f) {
        return -2147483648LL;
    }
    return static_cast<long long>(value);
}

// Without a currency the amount is kept at its own value, as if the rate were 1.
long long Converted(const TCurrencyRef &currency, float amount) {
    return currency ? TruncateToInt(currency->DoConversion(amount)) : TruncateToInt(amount);
}

} // namespace

// "USD" compared with "EUR" gives 1, as it belongs after it; the reverse gives -1, and so do equal
// codes.
int TCurrency::Compare(const TCurrency &other) const {
    return CompareTextUtf16(other.m_sName, m_sName) < 0 ? 1 : -1;
}

float TCurrency::DoConversion(float amount) const {
    return amount * m_fExchangeRate;
}

int TCurrency::SetUpCurrencies() {
    sys::LogLine("SetUpCurrencies");
    // Emptied before the file is read, so a failed read does not leave old rows behind. The answer
    // is 0 either way.
    list.clear();
    std::vector<std::string> lines;
    if (!ReadListFile(gAppLoc + "Media\\Spend\\Currencies.ini", lines)) {
        return 0;
    }
    for (const std::string &line : lines) {
        std::string_view rest = line;
        auto currency = std::make_shared<TCurrency>();
        // A missing comma leaves its field empty and hands the rest of the line on.
        const std::string_view code = TakeListField(rest);
        // The fields must be taken in file order, as each call shortens rest: "USD,Dollar,1.5,$"
        // leaves "$" as the symbol.
        const std::string_view description = TakeListField(rest);
        const std::string_view rate = TakeListField(rest);
        currency->m_sName = wire::FromLatin1(code);
        currency->m_sDescription = wire::FromLatin1(description);
        currency->m_fExchangeRate = kv::ParseNumber(rate);
        currency->m_sSymbol = wire::FromLatin1(rest);
        // Latin-1 has no euro sign, so the file cannot supply it and it is set here.
        if (currency->m_sName == "EUR") {
            currency->m_sSymbol = "\u20AC";
        }
        list.push_back(std::move(currency));
    }
    MergeSortRows(list, [](const TCurrencyRef &a, const TCurrencyRef &b) { return a->Compare(*b); });
    return 0;
}

TCurrencyRef TCurrency::GetCurrency(std::string_view code) {
    for (const TCurrencyRef &c : list) {
        if (c->m_sName == code) {
            return c;
        }
    }
    for (const TCurrencyRef &c : list) {
        if (c->m_sName == "EUR") {
            return c;
        }
    }
    return nullptr;
}

std::string TCurrency::GetString(std::string_view code, float amount) {
    const TCurrencyRef currency = GetCurrency(code);
    std::string text = GetStringNumberWithCommas(std::to_string(Converted(currency, amount)));
    if (currency) {
        // Put in front only after the commas are set, because the grouping expects the text to
        // start with a digit or a minus sign.
        StrInsert(text, currency->m_sSymbol, 0);
    }
    return text;
}

std::string TCurrency::GetStringShort(std::string_view code, float amount) {
    const TCurrencyRef currency = GetCurrency(code);
    const long long n = Converted(currency, amount);
    std::string text = currency ? currency->m_sSymbol : std::string();
    // Negative amounts all end here and are written in full, without a short form.
    if (n < 1000) {
        text += std::to_string(n);
    } else if (n < 1000000) {
        text += std::to_string(n / 1000) + GetLocaleText("sla_Thousand");
    } else {
        // Cut, not rounded: 2,560,000 gives 2 and 560,000 / 100,000 = 5, so "2.5"; 3,050,000 has 0
        // tenths and shows "3".
        const long long millions = n / 1000000;
        const long long tenths = (n % 1000000) / 100000;
        text += std::to_string(millions);
        if (tenths != 0) {
            text += "." + std::to_string(tenths);
        }
        text += GetLocaleText("sla_Million");
    }
    return text;
}

std::string TCurrency::GetDescription(std::string_view code) {
    // Searches by itself instead of using GetCurrency, whose fallback would describe an unknown
    // code as the euro.
    for (const TCurrencyRef &c : list) {
        if (c->m_sName == code) {
            return c->m_sSymbol.empty() ? c->m_sDescription : c->m_sDescription + " (" + c->m_sSymbol + ")";
        }
    }
    return {};
}

std::string GetStringNumberWithCommas(std::string_view text) {
    std::string out(text);
    const int firstDigit = (!out.empty() && out[0] == '-') ? 1 : 0;
    // Working from the right keeps the positions still to come unshifted. "1234567" takes commas
    // at 4 and 1; "-123456" takes one at 4 and stops at 1, so none follows the minus sign. The
    // size is made an int because short texts give a negative start.
    for (int pos = static_cast<int>(out.size()) - 3; pos > firstDigit; pos -= 3) {
        StrInsert(out, ",", pos);
    }
    return out;
}

int StrInsert(std::string &text, std::string_view inserted, int position) {
    // Positions count bytes, not characters. They are clamped because std::string::insert throws
    // for one past the end.
    if (position < 0) {
        position = 0;
    }
    if (position > static_cast<int>(text.size())) {
        position = static_cast<int>(text.size());
    }
    text.insert(static_cast<size_t>(position), inserted);
    return 0;
}
