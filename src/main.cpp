// The game: the program body does everything, from the launcher to the last frame. It reads
// no command line and no environment of its own.
#include "startup/startup.h"

int main() {
    return ProgramBody();
}
