// Comma lists (currencies, shop items): read from disk as the game reads them and taken apart
// field by field, then the currency list set up from such a file.
#include "career/currency.h"
#include "career/list_file.h"
#include "config/folders.h"
#include "fuzz_target.h"

KV_FUZZ_TARGET(fuzz_lists) {
    const std::string path = kvfuzz::WriteScratch("Media/Spend/Currencies.ini", data, size);
    std::vector<std::string> lines;
    // Fields are taken as the readers take them: a fixed number, the rest being the last.
    if (ReadListFile(path, lines))
        for (const std::string &line : lines) {
            std::string_view rest = line;
            for (int field = 0; field < 3; ++field)
                TakeListField(rest);
        }
    const std::string saved = gAppLoc;
    gAppLoc = kvfuzz::ScratchFolder();
    TCurrency::SetUpCurrencies();
    TCurrency::GetCurrency("EUR");
    gAppLoc = saved;
    return 0;
}
