#pragma once
// One value of one row, addressed by its `id`. Readers take the column first, writers the table
// first. Table and column names are the program's own literals; anything else reads the default
// and writes nothing.
#include <string>
#include <string_view>

// An id below 1 answers the default without touching the file (the test track's row 0 is
// never read this way).
int GetDatabaseInt(std::string_view column, std::string_view table, int id);
float GetDatabaseFloat(std::string_view column, std::string_view table, int id);
std::string GetDatabaseString(std::string_view column, std::string_view table, int id);

// Each write is a transaction of its own (nested inside a caller's, when one is open) and logs
// its statement. An id of 0 sets the column in every row of the table. A read that fails
// answers the default; a caller that must not act on it in place of the stored value reads
// inside a TReadGroup (or a write group), which tells a read the save refused.
// Writes give 0 when done (or when no file is open), else the SQLite code of the failure.
int UpdateDatabaseInt(std::string_view table, std::string_view column, int value, int id);
int UpdateDatabaseFloat(std::string_view table, std::string_view column, float value, int id);
int UpdateDatabaseString(std::string_view table, std::string_view column, std::string_view value, int id);
