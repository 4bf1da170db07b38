#pragma once
// The online module: as much of it as start-up needs until the module is built.
#include <string>
#include <vector>

class TOnline {
public:
    // The join password of each row of the internet games table ("" for none).
    static std::vector<std::string> passwordlist;
};
