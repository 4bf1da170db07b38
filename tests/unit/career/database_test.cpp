// The connection and the one-value helpers: defaults for missing rows, id semantics, text kept
// exactly, numbers read from their leading digits, and transactions that nest.
#include <gtest/gtest.h>

#include "career/database_values.h"
#include "career_fixture.h"

namespace {

class DatabaseValues : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        OpenEmpty();
        db.Execute("CREATE TABLE track (id INTEGER, name TEXT, length FLOAT, laprecord INTEGER, "
                   "playerlaprecord INTEGER)");
        db.Execute("INSERT INTO track VALUES (0, 'Test Track', 4.0, 777, 0)");
        db.Execute("INSERT INTO track VALUES (1, 'Bahrain', 5.38, 91234, '1826041:4.5:3.0:5.0')");
        db.Execute("INSERT INTO track VALUES (2, 'Monaco', 3.32, 0, 0)");
        db.Execute("INSERT INTO track VALUES (2, 'Monaco copy', 3.5, 5, 0)");
        db.Execute("INSERT INTO track VALUES (3, NULL, NULL, NULL, 'abc')");
    }
};

TEST_F(DatabaseValues, ReadersGiveTheFirstRowsValueOrTheDefault) {
    struct Case {
        const char *column;
        int id;
        int asInt;
        float asFloat;
        const char *asText;
    };
    const Case cases[] = {
        {"laprecord", 0, 0, 0.0f, ""},                                      // the test track's row is never read
        {"laprecord", -4, 0, 0.0f, ""},                                     // nor any id below 1
        {"laprecord", 1, 91234, 91234.0f, "91234"},                         // a plain number
        {"playerlaprecord", 1, 1826041, 1826041.0f, "1826041:4.5:3.0:5.0"}, // leading digits of a text
        {"length", 1, 5, 5.38f, "5.38"},                                    // integer reader cuts the float text
        {"name", 2, 0, 0.0f, "Monaco"},                                     // two rows share id 2: the first wins
        {"name", 3, 0, 0.0f, ""},                                           // NULL reads as empty
        {"playerlaprecord", 3, 0, 0.0f, "abc"},                             // no number in the text
        {"laprecord", 9, 0, 0.0f, ""},                                      // no such row
        {"nosuchcolumn", 1, 0, 0.0f, ""},                                   // statement does not compile
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " id " + std::to_string(c.id));
        EXPECT_EQ(GetDatabaseInt(c.column, "track", c.id), c.asInt);
        EXPECT_FLOAT_EQ(GetDatabaseFloat(c.column, "track", c.id), c.asFloat);
        EXPECT_EQ(GetDatabaseString(c.column, "track", c.id), c.asText);
    }
    EXPECT_EQ(GetDatabaseInt("cash", "gamedata", 1), 0); // missing table
}

TEST_F(DatabaseValues, WritersAddressRowsById) {
    UpdateDatabaseInt("track", "laprecord", 5000, 1);
    EXPECT_EQ(Column("SELECT laprecord FROM track ORDER BY rowid"),
              (std::vector<std::string>{"777", "5000", "0", "5", ""}));
    UpdateDatabaseInt("track", "laprecord", 42, 2); // both rows with id 2
    EXPECT_EQ(Column("SELECT laprecord FROM track WHERE id=2"), (std::vector<std::string>{"42", "42"}));
    UpdateDatabaseInt("track", "laprecord", 13, -1); // no row
    UpdateDatabaseInt("track", "laprecord", 7, 0);   // every row
    EXPECT_EQ(Column("SELECT DISTINCT laprecord FROM track"), (std::vector<std::string>{"7"}));

    UpdateDatabaseFloat("track", "length", 2.5f, 1);
    EXPECT_EQ(Column("SELECT typeof(length) || ':' || length FROM track WHERE id=1"),
              (std::vector<std::string>{"real:2.5"}));
    EXPECT_NE(TakeLog().find("UPDATE track SET length='2.50000000' WHERE id=1"), std::string::npos);
}

TEST_F(DatabaseValues, TextIsStoredExactly) {
    const std::string tricky[] = {
        "O'Brien", "Say \"hi\"", "x'); DROP TABLE track; --", "'; DROP TABLE track", "Zoë Ørsted – ünïcode", ""};
    for (const std::string &text : tricky) {
        SCOPED_TRACE(text);
        UpdateDatabaseString("track", "name", text, 1);
        EXPECT_EQ(GetDatabaseString("name", "track", 1), text);
    }
    EXPECT_EQ(GetDatabaseString("name", "track", 2), "Monaco"); // nothing else was touched
}

TEST_F(DatabaseValues, HelperInsideACallersTransactionDoesNotEndIt) {
    db.Execute("BEGIN;");
    UpdateDatabaseInt("track", "laprecord", 1, 1);
    EXPECT_EQ(db.TransactionDepth(), 1);
    db.Execute("UPDATE track SET laprecord = 2 WHERE id = 2");
    // Rolling the caller's transaction back takes the helper's write with it.
    sqlite3_exec(db.Handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
    db.Execute("COMMIT;");
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 1), 91234);
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 2), 0);
    // Afterwards a helper commits on its own again.
    UpdateDatabaseInt("track", "laprecord", 3, 1);
    EXPECT_EQ(db.TransactionDepth(), 0);
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 1), 3);
}

TEST_F(DatabaseValues, OpeningAnotherFileClosesTheFirst) {
    const std::string second = dir_.Path("second.db");
    const unsigned long long before = db.OpenSerial();
    db.Open(second);
    EXPECT_EQ(db.Path(), second);
    EXPECT_GT(db.OpenSerial(), before);
    EXPECT_EQ(GetDatabaseString("name", "track", 1), ""); // the new file has no track table
    db.Close();
    // With no file open, readers give defaults and writers change nothing.
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 1), 0);
    EXPECT_EQ(UpdateDatabaseInt("track", "laprecord", 1, 1), 0);
    EXPECT_FALSE(db.Prepare("SELECT 1").Valid());
}

TEST(DatabaseText, NumbersComeFromTheLeadingText) {
    struct Case {
        const char *text;
        int value;
    };
    const Case cases[] = {{"", 0},
                          {"  42", 42},
                          {"-17x", -17},
                          {"+8", 8},
                          {"12:5:4", 12},
                          {"3.9", 3},
                          {"abc", 0},
                          {"99999999999", 2147483647},
                          {"-99999999999", -2147483647 - 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(DbTextToInt(c.text), c.value) << c.text;
    }
    EXPECT_FLOAT_EQ(DbTextToFloat(" 7.25abc"), 7.25f);
    EXPECT_FLOAT_EQ(DbTextToFloat("x"), 0.0f);
}

} // namespace
