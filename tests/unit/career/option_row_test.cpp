// The options row that every database the game makes receives: its statement exactly, in any
// locale, and a second call that changes nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "career/option_row.h"
#include "career_fixture.h"

namespace {

// Numbers written with a decimal comma while it lives; skipped where no such locale exists.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        // The name is copied into a string because a later setlocale call may overwrite the text
        // it returned.
        previous_ = std::setlocale(LC_NUMERIC, nullptr);
        // The search path has to be set before the locale is requested, or the test's own locale
        // folder would not be looked in.
        setenv("LOCPATH", KV_TEST_LOCALES, 1);
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    // Runs on a skip or failed assertion too, so the comma does not leak into later tests.
    ~DecimalCommaLocale() {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        unsetenv("LOCPATH");
    }
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

// Sets only some of the fields; the key codes, the switches and the rest of the expected statement
// come from the defaults of OptionRow.
OptionRow ExampleRow() {
    OptionRow row;
    row.difficulty = 2;
    row.laps = 5;
    row.view = 3;
    row.volfx = 0.8f;
    row.volmusic = 0.5f;
    return row;
}

// Nine significant digits show the float nearest to 0.8, hence 0.800000012, while 0.5 is exact.
constexpr const char *kExampleInsert = "INSERT INTO options VALUES(1, 2, 5, 3, 0.800000012, 0.500000000, 37, 39, 38, "
                                       "40, 27, 32, 1, 1, 1, 1, 1, 'v1.34', 160, 1, 1)";

using OptionRowTest = careertest::CareerTest;

TEST_F(OptionRowTest, TheStatementListsTheColumnsInOrderWithNineDigitVolumes) {
    EXPECT_EQ(OptionRowInsert(ExampleRow(), "v1.34"), kExampleInsert);

    OptionRow joystick = ExampleRow();
    // The first six controls follow the volumes, but the seventh is written after the version: -5
    // stands where the example has 160. The quote in the version is doubled for SQL.
    joystick.controls = {-101, -100, -1, -2, 27, 32, -5};
    joystick.volfx = 0.0f;
    joystick.volmusic = 1.0f;
    joystick.speedo = 0;
    EXPECT_EQ(OptionRowInsert(joystick, "it's"), "INSERT INTO options VALUES(1, 2, 5, 3, 0.00000000, 1.00000000, -101, "
                                                 "-100, -1, -2, 27, 32, 1, 1, 1, 1, 1, 'it''s', -5, 0, 1)");
}

TEST_F(OptionRowTest, TheStatementKeepsItsDecimalPointUnderADecimalCommaLocale) {
    DecimalCommaLocale comma;
    if (!comma.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    // Proves that C formatting really writes a comma here; without that the comparison below would
    // pass for no reason.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the locale writes a comma";
    EXPECT_EQ(OptionRowInsert(ExampleRow(), "v1.34"), kExampleInsert);
}

TEST_F(OptionRowTest, ANewDatabaseGetsOneRowAndASecondCallChangesNothing) {
    OpenEmpty();
    db.Execute("BEGIN;");
    EXPECT_EQ(InsertOptionTable(ExampleRow(), "v1.34"), SQLITE_OK);
    db.Execute("COMMIT;");
    EXPECT_NE(TakeLog().find(kExampleInsert), std::string::npos) << "the statement is logged";

    OptionRow other = ExampleRow();
    other.laps = 40;
    // Both statements insert id 1, so the second is refused and the row keeps 5 laps, not 40.
    EXPECT_NE(InsertOptionTable(other, "v9.99"), SQLITE_OK);
    EXPECT_EQ(Column("SELECT id || '|' || laps || '|' || volfx || '|' || version || '|' || keykers FROM options"),
              std::vector<std::string>{"1|5|0.800000012|v1.34|160"});
    // The stored types matter too: a volume written as quoted text, for example, could look the
    // same in the query above.
    EXPECT_EQ(Column("SELECT typeof(volfx) || typeof(laps) || typeof(version) FROM options"),
              std::vector<std::string>{"realintegertext"});
}

} // namespace
