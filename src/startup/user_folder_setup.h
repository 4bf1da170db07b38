#pragma once
// The application's own name, kept from start-up for the rest of the run.
#include <string>

// The executable's file name followed by ".app". The install folder is found beside the
// executable (gAppLoc), so nothing reads it beyond start-up.
extern std::string appName;
