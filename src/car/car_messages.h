#pragma once
// What another player's machine says about its car. The messages come off the network, so
// nothing in them is trusted: a figure that is not a finite number is dropped (the car keeps its
// own), and every value is held to the range the car could have.

// The car-state message: controls, heading, predicted position and motion.
struct CarStateMessage {
    int gassing = 0;
    int steering = 0;
    int boost = 0;
    int direction = 0;
    float x = 0.0f;
    float y = 0.0f;
    float drift = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float xvel = 0.0f;
    float yvel = 0.0f;
};

// The car-information message: tyres, damage and fuel.
struct CarInfoMessage {
    int tyretype = 0;
    float tyrewear = 0.0f;
    float damage = 0.0f;
    float fuel = 0.0f;
};
