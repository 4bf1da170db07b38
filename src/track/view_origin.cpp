#include "track/view_origin.h"

float originx = 0.0f;
float originy = 0.0f;
