#pragma once
// Row 1 of the table `options` that every database the game makes for itself receives: the race
// options in force when the file was made, and the version label of the program that made it.
// Careers load and store their options through this row; the quick-race database only keeps
// the label, which tells when it must be rebuilt.
#include <array>
#include <string>
#include <string_view>

// The stored race options, as the options screen keeps them.
struct OptionRow {
    int difficulty = 1;
    int laps = 5;
    int view = 3;
    float volfx = 1.0f;
    float volmusic = 1.0f;
    // Left, right, accelerate, brake, pause, info, KERS.
    std::array<int, 7> controls = {37, 39, 38, 40, 27, 32, 160};
    int radio = 1;
    int map = 1;
    int fuel = 1;
    int damage = 1;
    int tyres = 1;
    int speedo = 1;
    int kers = 1;
};

// "INSERT INTO options VALUES(1, ...)" with the row's values in column order, the volumes in
// the game's nine-digit float form and the label quoted (its own quotes doubled).
std::string OptionRowInsert(const OptionRow &row, std::string_view version);

// Creates the table and inserts the row inside the caller's transaction; the statement is
// logged. SQLITE_OK when both succeeded; else the code of the first failure (a second call on
// the same file fails on both and leaves the first row as it was).
int InsertOptionTable(const OptionRow &row, std::string_view version);
