#include "career/database_values.h"

#include "career/database.h"
#include "config/config_reader.h"
#include "platform/log.h"

namespace {

bool IsIdentifier(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The text of the column in the first row with that id; "" when there is none.
std::string ReadText(std::string_view column, std::string_view table, int id) {
    if (id < 1 || !IsIdentifier(column) || !IsIdentifier(table)) {
        return {};
    }
    std::string sql = "SELECT ";
    sql += column;
    sql += " FROM ";
    sql += table;
    sql += " WHERE id=" + std::to_string(id);
    TStatement statement = db.Prepare(sql);
    if (statement.Step() == SQLITE_ROW) {
        return statement.ColumnText(column);
    }
    return {};
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    out += '\'';
    return out;
}

// UPDATE with the value as parameter 1; `shown` is the value as the log line writes it. Gives
// SQLITE_OK when the write went through, or when no file is open (a quick race keeps no
// career), else the code of the failed statement, which the connection has logged.
int WriteValue(std::string_view table, std::string_view column, int id, const std::string &shown,
               const auto &bindValue) {
    std::string head = "UPDATE ";
    head += table;
    head += " SET ";
    head += column;
    head += "=";
    const std::string where = id == 0 ? std::string() : " WHERE id=" + std::to_string(id);
    sys::LogLine(head + shown + where);
    if (!db.IsOpen()) {
        return SQLITE_OK;
    }
    TWriteGroup group(db);
    if (IsIdentifier(table) && IsIdentifier(column)) {
        TStatement statement = db.Prepare(head + "?1" + where);
        if (group.Check(statement.Status()) && group.Check(bindValue(statement))) {
            group.Check(db.Run(statement));
        }
    } else {
        sys::LogLine("Database write refused: table and column must be plain names");
        group.Check(SQLITE_MISUSE);
    }
    return group.Finish();
}

} // namespace

int GetDatabaseInt(std::string_view column, std::string_view table, int id) {
    return DbTextToInt(ReadText(column, table, id));
}

float GetDatabaseFloat(std::string_view column, std::string_view table, int id) {
    return DbTextToFloat(ReadText(column, table, id));
}

std::string GetDatabaseString(std::string_view column, std::string_view table, int id) {
    return ReadText(column, table, id);
}

int UpdateDatabaseInt(std::string_view table, std::string_view column, int value, int id) {
    const std::string text = std::to_string(value);
    return WriteValue(table, column, id, Quoted(text), [&](TStatement &s) { return s.BindInt(1, value); });
}

int UpdateDatabaseFloat(std::string_view table, std::string_view column, float value, int id) {
    // Nine significant digits as text; the FLOAT affinity stores it as a number.
    const std::string text = FloatToText(value);
    return WriteValue(table, column, id, Quoted(text), [&](TStatement &s) { return s.BindText(1, text); });
}

int UpdateDatabaseString(std::string_view table, std::string_view column, std::string_view value, int id) {
    return WriteValue(table, column, id, Quoted(value), [&](TStatement &s) { return s.BindText(1, value); });
}
