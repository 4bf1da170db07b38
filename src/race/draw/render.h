#pragma once
// One frame of a session, whatever its mode: the track, then by mode the collision debris, the
// cars, the minimap and the HUD or the replay panel, and the on-screen messages last. The race
// loop calls it after the fixed steps of a pass, with the part of the next step already
// elapsed (0 <= tween < 1); it neither clears the screen nor shows the frame.
void Render(float tween);
