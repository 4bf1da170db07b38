#pragma once
// The help viewer's page: as much of it as start-up needs until the viewer is built.
#include <string>
#include <vector>

class THelpPage {
public:
    // The laid-out lines of the help page on show; an empty list from start-up on.
    static std::vector<std::string> l_page;
    // The help canvas's drawing: the page indicator and the lines of the page on show.
    static int DrawHelp();
};
