#pragma once
// The quick-race database: the template database plus the options row, kept in the user
// folder's Save/ as "QuickRace.db", or "QuickRace_<mod>.db" while a mod is chosen. Quick races,
// replays and the online lobby race on it; its options row's version label says which program
// made it.
#include <string>

// gSaveloc + "Save/QuickRace.db", or "Save/QuickRace_" + the mod's folder name + ".db".
std::string QuickRaceDbPath();

// Makes the file afresh: the template copied beside it, the options row added, then renamed
// over it (with its "-journal"), so a failure leaves the old file as it was. Leaves db closed.
// False, with the reason logged, when the template is missing or a statement fails.
bool CreateNewQuickRaceDb();

// Opens the quick-race database on db, making it first when there is none. A file that cannot
// be opened or written, fails SQLite's quick check or has no version label is moved aside as
// "<file>.bad" (replacing an older one) and made afresh, and the player is told once: that it was
// rebuilt, or that it could not be made afresh (naming the file and the copy kept). With no
// usable template it stays where it is, and the template's own box is the one told. One whose
// open or checks another program's lock kept out is no damage: the player is told once that it
// is in use, and it is left as it is, its journal too. One that is missing and cannot be made, or
// unusable and cannot be moved aside, is told as no quick race being able to start, at every
// open. False when no usable file could be opened, the player told why once (db is then closed).
bool OpenQuickRaceDb();

// What the quick-race panel runs: opens the database and, when its version label is not the
// running program's, logs "QuickRace db version doesn't match", copies the stock tracks and
// template over the user's (keeping changed copies as ".bak"), rebuilds it and opens it again.
// False, the player told why once, when there is no file and none could be made, or when another
// program holds it (as the open or as the label is read): then nothing is copied or rebuilt.
bool RefreshQuickRaceDb();
