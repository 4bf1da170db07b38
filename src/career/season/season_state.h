#pragma once
// What a press may change of the season above the career rows, kept as it stands now so that a
// press given up can put it back without reading the save: the calendar and the relationships,
// the week's invitation and the day's free activity (with the Play button's look for the day),
// the title bar's cash and the hub's panels as they were drawn. Start-up hands it to the career's
// store step.
#include <functional>

std::function<void()> KeepSeasonState();
