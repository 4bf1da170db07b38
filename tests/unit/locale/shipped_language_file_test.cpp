// The shipped language file against the code: every key the game looks up by a literal has an
// English text and a Polish one, so no player ever sees "@key".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "frontend/tooltips.h"
#include "locale/locale.h"

namespace {

// Keys passed whole to GetLocaleText, and the message keys handed to the message box; a literal
// followed by "+" is a prefix, completed at run time, and is left to the tests of the code that
// completes it.
std::set<std::string> LiteralKeysInCode() {
    const std::regex call(R"re(GetLocaleText\("([^"]+)"\s*[,)]|"(CMESSAGE_[A-Z0-9_]+)")re");
    std::set<std::string> keys;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(std::string(KV_SOURCE_DIR) + "/src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            keys.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
        }
    }
    return keys;
}

TEST(ShippedLanguageFile, EveryLiteralKeyInTheCodeHasItsTexts) {
    ResetLocaleState();
    LoadLocaleFile(std::string(KV_SOURCE_DIR) + "/data/Languages/KRVN.kxt");
    const std::set<std::string> keys = LiteralKeysInCode();
    ASSERT_GT(keys.size(), 10u) << "the scan found the game's lookups";
    for (const std::string &key : keys) {
        for (const char *language : {"en", "pl"}) {
            EXPECT_NE(GetLocaleText(key, language), "@" + key) << key << " in " << language;
        }
    }
    ResetLocaleState();
}

// The tooltips' keys sit in a table, not in calls.
TEST(ShippedLanguageFile, EveryTooltipHasItsTexts) {
    ResetLocaleState();
    LoadLocaleFile(std::string(KV_SOURCE_DIR) + "/data/Languages/KRVN.kxt");
    ASSERT_FALSE(ToolTips().empty());
    for (const ToolTip &tip : ToolTips()) {
        for (const char *language : {"en", "pl"}) {
            EXPECT_NE(GetLocaleText(tip.key, language), "@" + std::string(tip.key)) << tip.key << " in " << language;
        }
    }
    ResetLocaleState();
}

} // namespace
