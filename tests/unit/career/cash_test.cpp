// Cash: payments without funds are refused, the stored value never goes below 0 or past the
// int range, gains are announced, and the debug skip touches nothing.
#include <gtest/gtest.h>

#include <climits>

#include "career/cash.h"
#include "career/database_values.h"
#include "career/save_schema.h"
#include "career_fixture.h"
#include "config/hidden_settings.h"

namespace {

// Every test starts with one gamedata row holding 1000 and with hooks that record calls instead of
// showing anything, so a test can count refusals, announcements and title refreshes.
class Cash : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        OpenEmpty();
        db.Execute(kCreateGameDataTable);
        db.Execute("INSERT INTO gamedata (id, cash) VALUES (1, 1000)");
        // The list must exist before SetUpCurrencies reads it. A rate of 1.0 keeps announced
        // figures equal to the amounts passed in.
        dir_.Write("app/Media/Spend/Currencies.ini", "EUR,Euro,1.0,E\n");
        TCurrency::SetUpCurrencies();
        CareerHooks &s = GetCareerHooks();
        s.doMessage = [this](std::string_view key, int kind, std::string_view, std::string_view, std::string_view,
                             std::string_view, int) {
            messages.push_back(std::string(key) + "/" + std::to_string(kind));
            return 1;
        };
        s.screenMessage = [this](int x, int y, std::string_view text, gfx::ImageRef, int duration, int size, int) {
            announced.push_back(std::string(text) + "@" + std::to_string(x) + "," + std::to_string(y) + "," +
                                std::to_string(duration) + "," + std::to_string(size));
            return 0;
        };
        s.updateProgressTitle = [this] {
            ++titleRefreshes;
            return 0;
        };
    }
    void TearDown() override {
        // The debug flag is global and outlives the fixture, so it is cleared here even when an
        // assertion ends a test early.
        gDebugMode = 0;
        careertest::CareerTest::TearDown();
    }
    std::vector<std::string> messages, announced;
    int titleRefreshes = 0;
};

TEST_F(Cash, PaymentsAndGains) {
    struct Case {
        int stored, amount, check;
        int result, after;
        bool refused, announced;
    };
    // With check 1 a payment beyond the funds is refused: 1000 - 1001 leaves 1000. With check 0 it
    // goes through and the result stops at 0: 1000 - 1500 stores 0, not -500. A gain can also end
    // at 0, as -50 + 20 is still negative, yet it is announced. The last two rows would wrap
    // around in plain int arithmetic.
    const Case cases[] = {
        {1000, -1000, 1, 1, 0, false, false},
        {1000, -1001, 1, 0, 1000, true, false},
        {1000, -1500, 0, 1, 0, false, false},
        {1000, 500, 1, 1, 1500, false, true},
        {-50, 20, 1, 1, 0, false, true},
        {1000, 0, 1, 1, 1000, false, false},
        {INT_MAX - 5, 100, 1, 1, INT_MAX, false, true},
        {INT_MIN + 5, -100, 0, 1, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.amount));
        // Writing the column directly allows starting values, such as -50, that UpdateCash itself
        // would not store. The records are cleared after this write, so only UpdateCash is
        // counted.
        UpdateDatabaseInt("gamedata", "cash", c.stored, 1);
        messages.clear();
        announced.clear();
        titleRefreshes = 0;
        EXPECT_EQ(UpdateCash(c.amount, c.check), c.result);
        EXPECT_EQ(GetCash(), c.after);
        EXPECT_EQ(messages.size(), c.refused ? 1u : 0u);
        EXPECT_EQ(titleRefreshes, c.refused ? 0 : 1);
        EXPECT_EQ(announced.size(), c.announced ? 1u : 0u);
    }
    // The last row is neither refused nor announced, so both lists are empty here and the exact
    // comparisons below see one entry each.
    ASSERT_EQ(messages.empty(), true);
    UpdateDatabaseInt("gamedata", "cash", 10, 1);
    UpdateCash(-11, 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"CMESSAGE_NOFUNDS/0"}));
    UpdateCash(1234, 1);
    EXPECT_EQ(announced, (std::vector<std::string>{"€1,234@0,0,2000,2"}));
}

TEST_F(Cash, NoCareerFileReadsZero) {
    db.Close();
    EXPECT_EQ(GetCash(), 0);
    EXPECT_EQ(UpdateCash(300, 1), 1); // nothing lasts, the gain is still shown
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(Cash, DebugSkipWithLeftControlHeld) {
    bool held = true;
    // The hook captures the flag by reference, so changing held later changes its answer without
    // installing it again.
    GetCareerHooks().freeSpendingKeyHeld = [&held] { return held; };
    gDebugMode = 1;
    EXPECT_EQ(UpdateCash(-1000000, 1), 1);
    EXPECT_EQ(GetCash(), 1000);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(titleRefreshes, 0);
    held = false;
    EXPECT_EQ(UpdateCash(-1000000, 1), 0);
    // Left Control alone skips nothing: the settings' debug switch must be on as well.
    gDebugMode = 0;
    held = true;
    EXPECT_EQ(UpdateCash(-1000000, 1), 0);
    EXPECT_EQ(messages.size(), 2u);
}

} // namespace
