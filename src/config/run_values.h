#pragma once
// Values the start-up fixes for the whole run and that screens far above it show or use.
#include <string>

// The program's version, shown on the start screen.
extern std::string gVersion;
// The language chosen in the launcher, in lower case (the help pages are found under it).
extern std::string gLanguageStr;
// The web probe's port and proxy (more than three characters means a proxy), from the tuning.
extern int gPort;
extern std::string gProxy;

// Every value above back to its start value.
void ResetRunValues();
