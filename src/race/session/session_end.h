#pragma once
// The end of every session run by the race loop: the race report, the lap records, the career
// results with their statistics, points and history, the release of the session and the next
// screen. It runs once per session: a call with no session running returns at once, so nothing
// is stored or paid twice. Returns 0 and always leaves the track's mode at CMODE_NONE.
int QuitSession();
