#pragma once
// What one fixed step of a race simulates while the cars drive, shared by the race loop and a
// race run without a display: every car (in the list's order), then the particles.
void StepCarsAndParticles();
