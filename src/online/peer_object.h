#pragma once
// What the online module records about one connected machine, attached to its peer.
#include <string>

struct TPeerObject {
    // The player's name, fixed by the first name message the peer sends.
    std::string name;
    int status = 0; // the machine's network status as last reported
    int readyornot = 0;
    int points = 0;
    int qlaptime = 0; // ms; the finish time of the last online race, 0 when none
    int teamid = 0;
    int pingsent = 0;  // game clock of the last ping sent
    int pingdelay = 0; // ms from the last ping to its answer
    // Chat lines relayed for this peer in the current second, and the second's start: a peer
    // cannot make the host flood the others.
    int chatcount = 0;
    int chatsecond = 0;
    // The peer's finish was taken; a second one is ignored.
    int finished = 0;
    // Game clock when the host took the connection: a newcomer that names itself too late is let go.
    int connectedat = 0;
};
