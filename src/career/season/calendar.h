#pragma once
#include <functional>

// The career calendar: one day per press of Play, qualifying on day 6 and the race on day 7
// inside the press, sponsors on the way to day 2, the friends' invitations on days 3 to 5, and
// the season's and the career's end. The day's one free activity (practice, the casino, an
// accepted invitation) lives in the alpha of the practice button. Each returns 0.

// A press stores what it changes (apart from a weekend session, a transaction of its own) in one
// transaction: refused, none of it is kept, the game goes back to the day the save holds and
// the player is told once.
int Play();
// The sessions Play runs on days 6 and 7 (qualifying, the week's race); tests put their own in.
struct WeekendSessions {
    std::function<void()> qualify;
    std::function<void()> race;
};
WeekendSessions &GetWeekendSessions();
// The end of a qualifying or a race moves the calendar to the next day itself, inside the
// transaction of the session's results, so that a session is stored together with the day
// after it or not at all. Answers whether the day's writes went through.
bool MoveDayAfterSession();
int UpdatePracticeButton();
int SpendTime();
// The day's free activity is still to be had.
bool PracticeAvailable();
// A new career's first day has its free activity to be had. Day 1 of week 1 keeps the buttons'
// state, and the state is the run's, not the career's: a quick race driven before has spent it.
int StartCareerFirstDay();

// After a career is loaded: the day's buttons, and the contract screen again for a career
// left there.
int ResumeCareerDay();

// The week's invitation and the day's free activity as they stand: the answer puts them back,
// with the Play button's look for the day the calendar holds by then.
std::function<void()> KeepDayState();

// The week's invitation flag and the weekend's sessions back to program start.
void ResetCalendarState();
