#include "online/online.h"

std::vector<std::string> TOnline::passwordlist;
