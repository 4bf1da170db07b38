/*
 * Updates the cars first, so particles follow the cars' new state.
 */
#include "race/race_step.h"

#include "car/car.h"
#include "car/surroundings/particle.h"

void StepCarsAndParticles() {
    TCar::UpdateAll();
    TParticle::UpdateParticlesAll();
}
