#pragma once
// The career's run state back to program start: the database closed, the row lists and the
// shop forgotten, the currencies unread, the finances screen's references nulled.
void ResetCareerState();
