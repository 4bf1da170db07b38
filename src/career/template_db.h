#pragma once
// The template database new careers and quick races are made from (TemplateDatabasePath()).
// A player can leave anything there: a folder, an unreadable, empty, truncated or huge sparse
// file. New career and Quick race follow one rule for it, so neither ends the program nor
// builds a race without cars.
#include <string>

// The most a template may hold: the stock one is some 30 KB; far more is no template.
inline constexpr long long kMaxTemplateBytes = 64LL * 1024 * 1024;

// Why the file cannot serve as a template, in words for the log ("is a folder", "is empty",
// "holds no drivers", "is in use by another program (database is locked)", ...); "" when it can.
// Uses the game's connection, closed afterwards.
std::string TemplateProblem(const std::string &path);

// "" when the file holds the tables a career or quick race is made of, each with rows; else
// what it lacks ("holds no drivers"). Reads the open database; a count the file refuses reads as
// none, so a caller reads it inside a TReadGroup and looks at the group's refusal first.
std::string MissingCareerRows();

// Makes sure there is a usable template. The user folder's unusable one is set aside as
// "KRVN.db.bad" (one generation) and the stock template written in its place, and the player
// is told; a mod's own template is not replaced. One that another program holds is no damage:
// the player is told it is in use, and it is left as it is, its journal too. False, with the
// player told, when there is still none: the caller goes back to the start screen.
bool UsableTemplate();

// Removes a database file and the journal SQLite may have left beside it.
void DeleteWithJournal(const std::string &path);

// Copies the template to a temporary file beside target, named as every replacing write names
// it, so a build cut short is cleaned at the next start. The copy's path, or "" with a log line
// that begins with who is building (a new career, a quick race) when it cannot be made.
std::string CopyTemplateBeside(const std::string &source, const std::string &target, const std::string &who);
