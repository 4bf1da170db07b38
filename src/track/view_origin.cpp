/*
 * Defines the single shared copy of the current and previous view origins.
 */
#include "track/view_origin.h"

float originx = 0.0f;
float originy = 0.0f;
float oldoriginx = 0.0f;
float oldoriginy = 0.0f;
