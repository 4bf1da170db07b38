/*
 * Defines global switches that stay 0 until something else sets them.
 */
#include "config/hidden_settings.h"

int gDebugMode = 0;
int gFreeSound = 0;
int gSaveRaceReport = 0;
