#pragma once
// What the race drawing keeps of each car, apart from the car model: its picture and the text
// line of its info panel. A car's look is kept under its slot in the session (`TCar::slot`), so
// finding it costs no search and drawing a frame makes nothing. The looks are made afresh before
// a race's first frame; a car drawing meets after that (or outside a race) gets its look then.
#include <string>

#include "platform/image_handle.h"

class TCar;

struct CarLook {
    int serial = -1; // the car the look was made for (its `TCar::serial`); -1 for none
    // The car's picture, turned about its handle: a sports car's from the car list, a team car's
    // of its livery. Empty when the car has neither, or the file is missing: nothing is drawn.
    gfx::ImageRef picture;
    // The info panel's line: the race position, or the time of a pit stop.
    std::string infoText;
};

// The look of the car, made now if the car has none yet.
CarLook &LookOf(const TCar &car);
// Every car of the list gets its look made afresh, its picture read now and not in a frame.
void LoadCarLooks();
// The car's look with a picture made elsewhere (pictures drawn in memory).
void SetCarPicture(const TCar &car, gfx::ImageRef picture);
// No looks.
void ResetCarLooks();
