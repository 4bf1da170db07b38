/*
 * Holds the run-wide start-up values, with one reset that returns all four together.
 */
#include "config/run_values.h"

namespace {

const char *const kVersion = "v1.34";

} // namespace

std::string gVersion = kVersion;
std::string gLanguageStr;
int gPort = 0;
std::string gProxy;

void ResetRunValues() {
    gVersion = kVersion;
    gLanguageStr.clear();
    gPort = 0;
    gProxy.clear();
}
