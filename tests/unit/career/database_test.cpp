// The connection and the one-value helpers: defaults for missing rows, id semantics, text kept
// exactly, numbers read from their leading digits, transactions that nest, and failures that
// are logged with SQLite's message and the statement while the file stays as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "career/database_values.h"
#include "career/save_schema.h"
#include "career_fixture.h"
#include "support/hostile_files.h"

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

// The log lines of failed prepares, steps and execs, as the connection writes them.
std::vector<std::string> FailureLines(const std::string &log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Database ") && line.find(" failed: ") != std::string::npos)
            out.push_back(line);
    }
    return out;
}

// True when one failure line holds every one of the pieces.
::testing::AssertionResult Logged(const std::vector<std::string> &lines, std::initializer_list<std::string> pieces) {
    for (const std::string &line : lines) {
        bool all = true;
        for (const std::string &piece : pieces)
            all = all && line.find(piece) != std::string::npos;
        if (all)
            return ::testing::AssertionSuccess();
    }
    std::string wanted;
    for (const std::string &piece : pieces)
        wanted += "[" + piece + "] ";
    std::string got;
    for (const std::string &line : lines)
        got += "\n  " + line;
    return ::testing::AssertionFailure() << "no failure line with " << wanted << "among:" << got;
}

class DatabaseFailures : public careertest::CareerTest {
protected:
    std::string Bytes(const std::string &path) {
        const auto content = dir_.Read(std::filesystem::path(path).filename().string());
        return content.value_or("(unreadable)");
    }
};

TEST_F(DatabaseFailures, DamagedSaveIsReportedAndLeftUntouched) {
    struct Case {
        const char *what;
        const char *message; // SQLite's own words for the damage
        void (*damage)(const std::string &path);
    };
    const Case cases[] = {
        {"garbage bytes", "file is not a database",
         [](const std::string &path) {
             std::string junk;
             for (int i = 0; i < 3000; ++i)
                 junk += static_cast<char>((i * 37 + 11) % 251);
             std::FILE *f = std::fopen(path.c_str(), "wb");
             std::fwrite(junk.data(), 1, junk.size(), f);
             std::fclose(f);
         }},
        {"truncated save", "malformed",
         [](const std::string &path) {
             io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", path);
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_.Path(std::string(c.what) + ".db");
        c.damage(path);
        const std::string before = Bytes(path);
        TakeLog();
        EXPECT_EQ(db.Open(path), SQLITE_CORRUPT);
        EXPECT_FALSE(db.IsOpen()) << "a damaged save is not kept open";
        EXPECT_EQ(db.LastError(), SQLITE_CORRUPT) << "the refusal leaves a status to test";
        const std::vector<std::string> lines = FailureLines(TakeLog());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Logged(lines, {"open", path, "damaged", c.message}));

        // Nothing reads from or writes to it afterwards.
        EXPECT_EQ(GetDatabaseString("name", "driver", 3), "");
        UpdateDatabaseInt("driver", "careerraces", 5, 3); // goes nowhere, as with no file open
        EXPECT_NE(db.Execute("UPDATE driver SET careerraces = 6"), SQLITE_OK);
        TDriver::SelectAll();
        EXPECT_TRUE(!TDriver::list || TDriver::list->empty());
        db.Close();
        EXPECT_EQ(Bytes(path), before) << "nothing may be written to a damaged save";
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
        ResetCareerState();
    }

    // A good save beside the damaged ones still loads.
    const std::string good = OpenTemplateCopy("good.db");
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.LastError(), SQLITE_OK);
    EXPECT_EQ(GetDatabaseString("name", "driver", 3).empty(), false);
    TDriver::SelectAll();
    ASSERT_TRUE(TDriver::list);
    EXPECT_FALSE(TDriver::list->empty());
    EXPECT_TRUE(FailureLines(TakeLog()).empty());
}

TEST_F(DatabaseFailures, HostileSaveFilesAreRefusedAtOnceAndNeverBecomeSaves) {
    for (const kvtest::HostileFile &file : kvtest::MakeHostileFiles(dir_.Path("user/Save"), ".db")) {
        SCOPED_TRACE(file.label);
        TakeLog();
        const auto start = std::chrono::steady_clock::now();
        const int opened = db.Open(file.path);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        if (file.stem == "Folder" || file.stem == "Pipe" || file.stem == "Zero") {
            EXPECT_EQ(opened, SQLITE_CANTOPEN);
            EXPECT_TRUE(Logged(FailureLines(TakeLog()), {"open", file.path, "not a regular file"}));
        } else if (file.stem == "Sparse") {
            // Zeros where the header should be: refused by SQLite's own check, not read through.
            EXPECT_NE(opened, SQLITE_OK);
        }
        // An empty file (also one that only root may read) is an empty database to SQLite; the
        // quick race and the saves judge what is in it. Nothing else may come of any of them.
        if (opened != SQLITE_OK) {
            EXPECT_FALSE(db.IsOpen());
        }
        db.Close();
    }
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_directory(dir_.Path("user/Save/Folder.db"), error));
    EXPECT_TRUE(std::filesystem::is_fifo(dir_.Path("user/Save/Pipe.db"), error));
    EXPECT_EQ(std::filesystem::file_size(dir_.Path("user/Save/Sparse.db"), error), uintmax_t{64} << 30);
}

TEST_F(DatabaseFailures, WrongColumnIsNamedInTheLogAndWritesNothing) {
    const std::string path = OpenTemplateCopy();
    const std::string before = Bytes(path);
    TakeLog();

    EXPECT_EQ(GetDatabaseInt("nosuchcolumn", "driver", 3), 0);
    EXPECT_EQ(db.LastError(), SQLITE_ERROR);
    EXPECT_EQ(UpdateDatabaseInt("driver", "wrongcolumn", 5, 3), SQLITE_ERROR);
    EXPECT_EQ(db.Execute("UPDATE driver SET thirdcolumn = 1 WHERE id = 3"), SQLITE_ERROR);
    TStatement statement = db.Prepare("SELECT fourthcolumn FROM driver");
    EXPECT_FALSE(statement.Valid());
    EXPECT_EQ(statement.Status(), SQLITE_ERROR);
    EXPECT_EQ(db.Run(statement), SQLITE_ERROR) << "running it answers why it is empty";

    const std::vector<std::string> lines = FailureLines(TakeLog());
    EXPECT_TRUE(
        Logged(lines, {"prepare", "no such column: nosuchcolumn", "SELECT nosuchcolumn FROM driver WHERE id=3"}));
    EXPECT_TRUE(
        Logged(lines, {"prepare", "no such column: wrongcolumn", "UPDATE driver SET wrongcolumn=?1 WHERE id=3"}));
    EXPECT_TRUE(
        Logged(lines, {"exec", "no such column: thirdcolumn", "UPDATE driver SET thirdcolumn = 1 WHERE id = 3"}));
    EXPECT_TRUE(Logged(lines, {"prepare", "no such column: fourthcolumn"}));
    EXPECT_EQ(lines.size(), 4u) << "each failure is reported once";
    EXPECT_EQ(db.TransactionDepth(), 0) << "the failed write closed its own transaction";

    // The connection still works, and a good write goes through.
    db.ClearLastError();
    EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", 5, 3), 0);
    EXPECT_EQ(db.LastError(), SQLITE_OK);
    EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), 5);
    db.Close();
    EXPECT_NE(Bytes(path), before);
}

TEST_F(DatabaseFailures, AFailedWriteUndoesItsWholeGroup) {
    struct Case {
        const char *what;
        const char *trigger; // refuses one row's write
        int (*write)();
        const char *changed; // counts the rows the write changed
    };
    const Case cases[] = {
        {"every driver", "BEFORE UPDATE ON driver WHEN NEW.id = 3",
         [] {
             TDriver::SelectAll();
             for (const TDriverRef &d : *TDriver::list)
                 d->careerwins = 99;
             return TDriver::UpdateDbAll();
         },
         "SELECT count(*) FROM driver WHERE careerwins = 99"},
        {"every team", "BEFORE UPDATE ON team WHEN NEW.id = 5",
         [] {
             TTeam::SelectAll();
             for (const TTeamRef &t : *TTeam::list)
                 t->careerwins = 99;
             return TTeam::UpdateDbAll();
         },
         "SELECT count(*) FROM team WHERE careerwins = 99"},
        // A caller's group takes the helpers' groups in: the failure undoes the caller's own
        // write made before it.
        {"a caller's group around the drivers", "BEFORE UPDATE ON driver WHEN NEW.id = 20",
         [] {
             TWriteGroup group(db);
             group.Check(UpdateDatabaseInt("track", "laprecord", 99, 1));
             TDriver::SelectAll();
             group.Check(TDriver::UpdateDbAll());
             return group.Finish();
         },
         "SELECT count(*) FROM track WHERE laprecord = 99"},
        {"one value", "BEFORE UPDATE ON track", [] { return UpdateDatabaseInt("track", "laprecord", 99, 1); },
         "SELECT count(*) FROM track WHERE laprecord = 99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OpenTemplateCopy();
        db.Execute(kAddDriverLappedColumn);
        ASSERT_EQ(db.Execute(std::string("CREATE TRIGGER refuse ") + c.trigger +
                             " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"),
                  SQLITE_OK);
        TakeLog();
        EXPECT_EQ(c.write(), SQLITE_CONSTRAINT);
        const std::string log = TakeLog();
        EXPECT_TRUE(Logged(FailureLines(log), {"refused by the test"})) << log;
        EXPECT_EQ(db.TransactionDepth(), 0);
        EXPECT_EQ(Column(c.changed), (std::vector<std::string>{"0"}));
        ResetCareerState();
    }
}

// SQLite may give up the whole transaction by itself (a full disk, a trigger's RAISE(ROLLBACK),
// an I/O error). The rest of the group must not go on as writes of their own: each would be
// committed alone, and the owner, told of the failure, would report nothing stored while half of
// it was. Every write is refused until the owner rolls back; reads still answer the file.
TEST_F(DatabaseFailures, AfterSQLiteDropsTheTransactionNoWriteGoesThroughUntilItsOwnerRollsBack) {
    struct Case {
        const char *what;
        const char *plant;
        int code;
    };
    const Case cases[] = {
        {"a trigger rolls back", "CREATE TRIGGER refuse BEFORE INSERT ON notes BEGIN SELECT RAISE(ROLLBACK, 'no'); END",
         SQLITE_CONSTRAINT},
        // The file may not grow by a page: the note needs several.
        {"the disk is full", "PRAGMA max_page_count = 1", SQLITE_FULL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = OpenTemplateCopy(std::string(c.what) + ".db");
        ASSERT_EQ(db.Execute("CREATE TABLE notes (text TEXT)"), SQLITE_OK);
        ASSERT_EQ(db.Execute(c.plant), SQLITE_OK);
        TDriver::SelectAll();
        const int stored = GetDatabaseInt("careerraces", "driver", 3);
        const std::string before = Bytes(path);
        TakeLog();
        {
            TWriteGroup group(db);
            EXPECT_TRUE(group.Check(UpdateDatabaseInt("driver", "careerraces", 50, 3)));
            EXPECT_EQ(db.Execute("INSERT INTO notes VALUES (printf('%.*c', 20000, 'x'))"), c.code);
            ASSERT_EQ(sqlite3_get_autocommit(db.Handle()), 1) << "SQLite gave the transaction up";

            // Each way a write can be sent is refused with the failure that ended the transaction.
            EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", 60, 4), c.code);
            EXPECT_EQ(db.Execute("UPDATE driver SET careerwins = 7 WHERE id = 5"), c.code);
            TStatement update = db.Prepare("UPDATE team SET careerwins = 8 WHERE id = 2");
            EXPECT_EQ(db.Run(update), c.code);
            for (const TDriverRef &d : *TDriver::list)
                d->careerpoles = 9;
            EXPECT_EQ(TDriver::UpdateDbAll(), c.code);
            EXPECT_EQ(db.Execute("BEGIN;"), c.code);
            {
                TWriteGroup nested(db);
                EXPECT_FALSE(nested.Check(UpdateDatabaseInt("driver", "careerwins", 1, 6)));
                EXPECT_EQ(nested.Finish(), c.code);
            }
            EXPECT_EQ(db.Execute("COMMIT;"), c.code) << "the refused BEGIN was a level of its own";
            EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), stored) << "reads answer what the file holds";
            EXPECT_EQ(group.Finish(), c.code);
        }
        EXPECT_EQ(db.TransactionDepth(), 0);
        EXPECT_NE(TakeLog().find("refused"), std::string::npos) << "the refusals are logged";
        EXPECT_TRUE(Bytes(path) == before) << "nothing of the group reached the file";

        // Once the owner has rolled back, the save takes writes again.
        EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", 70, 3), SQLITE_OK);
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), 70);
        db.Close();
        ResetCareerState();
    }
}

// Every Begin is one level that only its own Commit or Rollback ends, refused or not. A helper
// nested in its owner's transaction, begun after SQLite gave the transaction up or rolling its
// own level back, must not end the owner's level: the owner's later writes would then each be
// stored alone while its Commit reported failure.
TEST_F(DatabaseFailures, ANestedLevelEndsOnlyItselfSoNothingOfTheOwnersTransactionReachesTheFile) {
    struct Case {
        const char *what;
        std::function<void()> helper; // runs nested in the owner's transaction
        int code;                     // what the owner's later writes and its Commit answer
        bool ownerRollsBack;
    };
    const auto dropped = [] {
        EXPECT_EQ(db.Execute("INSERT INTO notes VALUES ('x')"), SQLITE_CONSTRAINT);
        EXPECT_EQ(sqlite3_get_autocommit(db.Handle()), 1) << "SQLite gave the transaction up";
    };
    const Case cases[] = {
        {"a helper begun after SQLite gave the transaction up",
         [&] {
             dropped();
             EXPECT_EQ(db.Begin(), SQLITE_CONSTRAINT);
             EXPECT_EQ(db.Commit(), SQLITE_CONSTRAINT);
         },
         SQLITE_CONSTRAINT, false},
        {"a helper's write group begun after SQLite gave the transaction up",
         [&] {
             dropped();
             TWriteGroup group(db);
             EXPECT_FALSE(group.Check(UpdateDatabaseInt("driver", "careerwins", 1, 6)));
             EXPECT_EQ(group.Finish(), SQLITE_CONSTRAINT);
         },
         SQLITE_CONSTRAINT, false},
        {"a helper that rolls its own level back",
         [] {
             EXPECT_EQ(db.Begin(), SQLITE_OK);
             EXPECT_EQ(UpdateDatabaseInt("driver", "careerwins", 1, 6), SQLITE_OK);
             EXPECT_EQ(db.Rollback(), SQLITE_OK);
         },
         SQLITE_ABORT, false},
        {"a helper that rolls back twice as deep, sent as text, and an owner that rolls back",
         [] {
             EXPECT_EQ(db.Execute("BEGIN;"), SQLITE_OK);
             EXPECT_EQ(db.Begin(), SQLITE_OK);
             EXPECT_EQ(db.Execute("ROLLBACK;"), SQLITE_OK);
             EXPECT_EQ(db.Execute("UPDATE driver SET careerwins = 2 WHERE id = 6"), SQLITE_ABORT);
             EXPECT_EQ(db.Execute("COMMIT;"), SQLITE_ABORT);
         },
         SQLITE_ABORT, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = OpenTemplateCopy();
        ASSERT_EQ(db.Execute("CREATE TABLE notes (text TEXT)"), SQLITE_OK);
        ASSERT_EQ(db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON notes BEGIN SELECT RAISE(ROLLBACK, 'no'); END"),
                  SQLITE_OK);
        const int stored = GetDatabaseInt("careerraces", "driver", 3);
        int titles = 0;
        GetCareerHooks().updateProgressTitle = [&titles] { return ++titles; };
        const std::string before = Bytes(path);
        TakeLog();

        ASSERT_EQ(db.Begin(), SQLITE_OK);
        EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", stored + 1, 3), SQLITE_OK);
        c.helper();
        EXPECT_EQ(db.TransactionDepth(), 1) << "the owner's level is still open";
        EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", stored + 9, 3), c.code);
        EXPECT_EQ(db.Execute("UPDATE driver SET careerwins = 3 WHERE id = 7"), c.code);
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), stored) << "reads answer what the file holds";
        if (c.ownerRollsBack) {
            EXPECT_EQ(db.Rollback(), SQLITE_OK);
        } else {
            EXPECT_EQ(db.Commit(), c.code);
        }
        EXPECT_EQ(db.TransactionDepth(), 0);
        EXPECT_GE(titles, 1) << "the title bar shows the cash the save holds again";
        EXPECT_NE(TakeLog().find("refused"), std::string::npos) << "the refused writes are logged";
        db.Close();
        EXPECT_TRUE(Bytes(path) == before) << "nothing of the transaction reached the file";

        // Once the owner's level has ended, the save takes writes again.
        db.Open(path);
        EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", stored + 2, 3), SQLITE_OK);
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), stored + 2);
        db.Close();
        ResetCareerState();
        ResetCareerHooks();
    }
}

// A COMMIT refused because another program reads the save leaves SQLite's transaction open.
// Kept open, the game would read back values the file does not hold and every later write would
// fail ("cannot start a transaction within a transaction"): the outermost commit rolls back,
// whichever way it is sent.
TEST_F(DatabaseFailures, ACommitRefusedWhileAnotherProgramReadsIsRolledBack) {
    struct Case {
        const char *what;
        std::function<int(int)> write; // stores the value as driver 3's careerraces
    };
    const Case cases[] = {
        {"a helper's own write", [](int v) { return UpdateDatabaseInt("driver", "careerraces", v, 3); }},
        {"a caller's group",
         [](int v) {
             TWriteGroup group(db);
             group.Check(UpdateDatabaseInt("driver", "careerraces", v, 3));
             group.Check(db.Execute("UPDATE driver SET careerwins = careerwins + 1 WHERE id = 3"));
             return group.Finish();
         }},
        {"BEGIN and COMMIT sent as text",
         [](int v) {
             db.Execute("BEGIN;");
             db.Execute("UPDATE driver SET careerraces = " + std::to_string(v) + " WHERE id = 3");
             return db.Execute("COMMIT;");
         }},
        {"the driver rows",
         [](int v) {
             TDriver::SelectAll();
             TDriver::GetDriverById(3)->careerraces = v;
             return TDriver::UpdateDbAll();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = OpenTemplateCopy();
        db.Execute(kAddDriverLappedColumn);
        // The test does not wait for the reader the connection would wait seconds for.
        sqlite3_busy_timeout(db.Handle(), 0);
        const int stored = GetDatabaseInt("careerraces", "driver", 3);
        careertest::SaveReader reader(path);
        ASSERT_TRUE(reader.Held());
        TakeLog();
        EXPECT_EQ(c.write(stored + 5), SQLITE_BUSY);
        EXPECT_NE(TakeLog().find("Database transaction rolled back"), std::string::npos);
        EXPECT_EQ(db.TransactionDepth(), 0);
        EXPECT_EQ(sqlite3_get_autocommit(db.Handle()), 1) << "no transaction is left open";
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), stored) << "the game reads what the file holds";
        EXPECT_EQ(reader.Int("SELECT careerraces FROM driver WHERE id = 3"), stored);

        // Once the reader lets go, the next write goes through.
        reader.Release();
        EXPECT_EQ(c.write(stored + 6), SQLITE_OK);
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), stored + 6);
        EXPECT_EQ(reader.Int("SELECT careerraces FROM driver WHERE id = 3"), stored + 6);
        db.Close();
        ResetCareerState();
    }
}

// The save's connection waits a while for a reader to let go, as the server's connections do,
// instead of failing the moment another program glances at the file.
TEST_F(DatabaseFailures, AWriteWaitsForAReaderThatLetsGoSoon) {
    const std::string path = OpenTemplateCopy();
    EXPECT_GE(DbTextToInt(Column("PRAGMA busy_timeout").at(0)), 2000);
    std::promise<void> holding;
    std::thread other([&path, &holding] {
        careertest::SaveReader reader(path);
        holding.set_value();
        // Held well within the connection's wait, so the write below finds the file locked.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    holding.get_future().wait();
    EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", 42, 3), SQLITE_OK);
    other.join();
    EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), 42);
    EXPECT_EQ(careertest::SaveReader(path).Int("SELECT careerraces FROM driver WHERE id = 3"), 42);
}

// Another program holds the save's write lock. A read it refuses answers the same default as a
// missing row, but the reader can tell the two apart; the read after it in the same transaction
// does not wait again; a group that was refused a read stores nothing, even once its writes would
// go through; and a file that cannot be opened for the lock is called in use, not damaged.
TEST_F(DatabaseFailures, AReadTheSaveRefusesIsToldApartFromAMissingRowAndStoresNothing) {
    const std::string path = OpenTemplateCopy();
    const int stored = GetDatabaseInt("careerraces", "driver", 3);
    {
        TReadGroup read(db);
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 999), 0);
        EXPECT_FALSE(read.Refused()) << "a missing row is no refusal";
    }
    {
        careertest::SaveReader writer(path, kvtest::SaveLock::kWrite);
        ASSERT_TRUE(writer.Held());
        const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        {
            TReadGroup read(db);
            EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), 0);
            EXPECT_EQ(GetDatabaseString("name", "driver", 3), "");
            EXPECT_TRUE(read.Refused());
        }
        EXPECT_EQ(waits.Count(), 1) << "the second read was refused without a wait of its own";

        TWriteGroup group(db);
        const int read = GetDatabaseInt("careerraces", "driver", 3);
        EXPECT_FALSE(group.Ok());
        writer.Release();
        group.Check(UpdateDatabaseInt("driver", "careerraces", read + 5, 3));
        EXPECT_NE(group.Finish(), SQLITE_OK);
        EXPECT_EQ(db.TransactionDepth(), 0);
    }
    EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), stored) << "not the 5 computed from a refused read";

    db.Close();
    careertest::SaveReader writer(path, kvtest::SaveLock::kWrite);
    ASSERT_TRUE(writer.Held());
    const std::string before = Bytes(path);
    TakeLog();
    EXPECT_EQ(db.Open(path, DbOpen::kExisting) & 0xff, SQLITE_BUSY);
    EXPECT_FALSE(db.IsOpen());
    const std::string log = TakeLog();
    EXPECT_NE(log.find("in use by another program"), std::string::npos) << log;
    EXPECT_EQ(log.find("damaged"), std::string::npos) << log;
    writer.Release();
    EXPECT_EQ(Bytes(path), before);
}

// Each way the file refuses a transaction (a statement sent through Execute while another
// program writes the file, a COMMIT while another program reads it) counts as a refused read,
// so a read group knows it kept nothing; the box asked for inside it is dropped with it; and the
// driver rows written in it are known to be undone. A group the file takes tells its box after the
// COMMIT, not inside it.
TEST_F(DatabaseFailures, ATransactionTheFileRefusesIsKnownAsRefusedAndTellsNothingOfWhatItDid) {
    const std::string path = OpenTemplateCopy();
    const int stored = GetDatabaseInt("careerraces", "driver", 3);
    struct Case {
        const char *what;
        kvtest::SaveLock lock;
        bool lockFirst; // the other program takes the file before the group begins
    };
    const Case cases[] = {
        {"a write sent through Execute while another program writes", kvtest::SaveLock::kWrite, true},
        {"a COMMIT while another program reads", kvtest::SaveLock::kRead, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<careertest::SaveReader> other;
        if (c.lockFirst) {
            other.emplace(path, c.lock);
            ASSERT_TRUE(other->Held());
        }
        const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        const unsigned long long refusals = db.Refusals();
        const unsigned long long undone = db.RowWritesUndone();
        bool told = false;
        {
            TReadGroup group(db);
            db.AfterTransaction([&told] { told = true; });
            db.Execute("UPDATE driver SET careerraces = careerraces + 5 WHERE id = 3");
            if (!c.lockFirst) {
                other.emplace(path, c.lock);
                ASSERT_TRUE(other->Held());
            }
        }
        EXPECT_GT(db.Refusals(), refusals) << "the group knows it was refused";
        EXPECT_EQ(db.RowWritesUndone(), undone + 1) << "the rows written in it are known to be undone";
        EXPECT_FALSE(told) << "what it was to tell was undone with it";
        EXPECT_EQ(db.TransactionDepth(), 0);
        other.reset();
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), stored);
    }

    // Undone, a transaction that wrote no row the game keeps in its lists leaves the lists as
    // they are.
    const unsigned long long undone = db.RowWritesUndone();
    {
        TWriteGroup group(db);
        group.Check(db.Execute("UPDATE nation SET name = name"));
        group.Check(SQLITE_FULL);
    }
    EXPECT_EQ(db.RowWritesUndone(), undone);

    bool told = false;
    {
        TWriteGroup group(db);
        group.Check(UpdateDatabaseInt("driver", "careerraces", stored + 1, 3));
        db.AfterTransaction([&told] { told = true; });
        EXPECT_FALSE(told) << "not while the transaction holds the file";
        EXPECT_EQ(group.Finish(), SQLITE_OK);
    }
    EXPECT_TRUE(told) << "told once it is stored";
}

// What no transaction undoes (a track file the game cannot load) is told however the transaction
// ends, once the game has let go of the save: given up from an inner level, it still comes, after
// the rollback, where what the transaction itself was to tell is dropped.
TEST_F(DatabaseFailures, WhatNoTransactionUndoesIsToldOnceTheSaveIsLetGoStoredOrGivenUp) {
    const std::string path = OpenTemplateCopy();
    struct Case {
        const char *what;
        bool givenUp;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"stored", false, {"of the transaction", "either way"}},
        {"given up from an inner level", true, {"either way"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = GetDatabaseInt("careerraces", "driver", 3);
        std::vector<std::string> told;
        const auto tell = [&told, &path](const char *what) {
            return [&told, &path, what] {
                const careertest::SaveReader other(path, kvtest::SaveLock::kWrite);
                told.push_back(std::string(what) + (db.TransactionDepth() == 0 && other.Held() ? "" : " (save held)"));
            };
        };
        {
            TWriteGroup outer(db, true);
            outer.Check(UpdateDatabaseInt("driver", "careerraces", before + 1, 3));
            db.AfterTransaction(tell("of the transaction"));
            {
                TWriteGroup inner(db);
                db.AfterLockLetGo(tell("either way"));
                if (c.givenUp)
                    inner.Check(SQLITE_ABORT);
            }
            EXPECT_TRUE(told.empty()) << "not while the transaction holds the file";
            outer.Finish();
        }
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(GetDatabaseInt("careerraces", "driver", 3), c.givenUp ? before : before + 1);
    }
}

TEST_F(DatabaseFailures, FailedStepIsReportedWithItsStatement) {
    OpenEmpty();
    db.Execute("CREATE TABLE pits (id INTEGER UNIQUE, crew TEXT)");
    TakeLog();
    TStatement first = db.Prepare("INSERT INTO pits VALUES (1, ?1)");
    first.BindText(1, "first crew");
    EXPECT_EQ(db.Run(first), SQLITE_DONE);
    TStatement second = db.Prepare("INSERT INTO pits VALUES (1, ?1)");
    second.BindText(1, "second crew");
    EXPECT_EQ(db.Run(second), SQLITE_CONSTRAINT);
    EXPECT_EQ(db.LastError(), SQLITE_CONSTRAINT);

    const std::vector<std::string> lines = FailureLines(TakeLog());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Logged(lines, {"step", "UNIQUE constraint failed: pits.id", "INSERT INTO pits VALUES (1, ?1)"}));
    EXPECT_EQ(Column("SELECT crew FROM pits"), (std::vector<std::string>{"first crew"}));

    // With no file open (a quick race) the helpers answer defaults without a failure line.
    db.Close();
    EXPECT_EQ(GetDatabaseInt("id", "pits", 1), 0);
    EXPECT_EQ(UpdateDatabaseInt("pits", "id", 2, 1), 0);
    EXPECT_TRUE(FailureLines(TakeLog()).empty());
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
