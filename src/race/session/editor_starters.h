#pragma once
// The sessions outside a race weekend: the track editor opened from the start screen, and the
// drive in a sports car the player owns, alone or against the friends who own the same model.
// Each prepares its session, runs the race loop and returns once the session is over. All return
// 0.

// The editor on the template database's drivers and cars, on whatever track the track object
// holds; its test drives run without start lights.
int TrackEditor();
// The finances screen's drive button: refuses a car the player does not own or a day whose
// free activity is gone; asks whether to race the friends when they own the model too.
int ButtonFinancesDrive();
// The player's car of the model selected in the finances screen's car table on the test track,
// with `friends` computer cars of the same model (0: a test drive alone). Each friend's car
// has a driver record of its own whose id no real driver has.
int FreeDrive(int friends);
