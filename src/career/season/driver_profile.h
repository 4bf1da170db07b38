#pragma once
// The two driver panels of the team screen: name, birth date and place, nation flag and the
// season and career statistics of the team's lead and second driver.

// Fill panel 1 or 2 with the driver of that id; an id without a row leaves the panel empty.
// Both answer 0.
int SetUpPanel_DriverProfile1(int driverId);
int SetUpPanel_DriverProfile2(int driverId);
