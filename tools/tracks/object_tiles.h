#pragma once
// The placed objects: trees, bushes, tyre walls, barriers, grandstands, buildings, marshal
// posts and the rest of a circuit's scenery, seen from above.
#include <string>
#include <vector>

#include "picture.h"

namespace tiles {

struct ObjectSpec {
    std::string name; // "Object_001.png"
    int kind = 0;
    int variant = 0;
    int w = 64, h = 64;
};

enum ObjectKind {
    kTree,
    kBush,
    kTyreWall,
    kTyreCorner,
    kArmco,
    kConcrete,
    kFence,
    kGrandstand,
    kBuilding,
    kMarshal,
    kLight,
    kAdvert,
    kCone,
    kTent,
    kTruck,
    kFlag,
    kTower,
    kGantry,
    kHelipad,
    kPond,
    kRock,
    kFlowerBed,
    kParkedCar,
    kTyreStack,
    kHayBale
};

std::vector<ObjectSpec> ObjectSpecs();
void DrawObject(const ObjectSpec &spec, Picture &picture);
// The first object of a kind (the track generator picks its scenery by kind).
int FirstObjectOfKind(const std::vector<ObjectSpec> &specs, int kind);
int CountOfKind(const std::vector<ObjectSpec> &specs, int kind);

} // namespace tiles
