/*
 * Turns the race options and a version label into one SQL statement, and runs it right after
 * creating the table it fills.
 */
#include "career/option_row.h"

#include "career/database.h"
#include "career/save_schema.h"
#include "config/config_reader.h"
#include "platform/log.h"

std::string OptionRowInsert(const OptionRow &row, std::string_view version) {
    std::string label;
    for (const char c : version) {
        label += c;
        // A lone quote would end the SQL text early; a'b is written as a''b.
        if (c == '\'') {
            label += '\'';
        }
    }
    const auto n = [](int value) { return std::to_string(value) + ", "; };
    std::string sql = "INSERT INTO options VALUES(1, ";
    sql += n(row.difficulty) + n(row.laps) + n(row.view);
    sql += FloatToText(row.volfx) + ", " + FloatToText(row.volmusic) + ", ";
    for (size_t i = 0; i < 6; ++i) {
        sql += n(row.controls[i]);
    }
    sql += n(row.radio) + n(row.map) + n(row.fuel) + n(row.damage) + n(row.tyres);
    sql += "'" + label + "', ";
    // Values go in by position, so this must follow the table's columns: the seventh control comes
    // after the label, away from the other six.
    sql += n(row.controls[6]) + n(row.speedo) + std::to_string(row.kers) + ")";
    return sql;
}

int InsertOptionTable(const OptionRow &row, std::string_view version) {
    const int created = db.Execute(kCreateOptionsTable);
    const std::string insert = OptionRowInsert(row, version);
    sys::LogLine(insert);
    const int inserted = db.Execute(insert);
    return created != SQLITE_OK ? created : inserted;
}
