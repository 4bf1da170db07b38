// Language files, read from disk as the game reads them, then looked up.
#include "fuzz_target.h"
#include "locale/locale.h"

KV_FUZZ_TARGET(fuzz_language) {
    const std::string path = kvfuzz::WriteScratch("Languages/fuzz.kxt", data, size);
    ResetLocaleState();
    LoadLocaleFile(path);
    for (const std::string &code : GetAvailableLocales()) {
        GetLocaleText("key_ok", code);
        GetLocaleValue("key_ok", code);
    }
    ResetLocaleState();
    return 0;
}
