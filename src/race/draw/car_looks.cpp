#include "race/draw/car_looks.h"

#include <vector>

#include "car/car.h"
#include "car/car_files.h"
#include "career/driver.h"
#include "config/folders.h"
#include "config/picture_loaders.h"
#include "platform/graphics.h"

namespace {

// Slots grow with the cars of a session; the room stays for the next session.
std::vector<CarLook> gLooks;

// A sports car's picture, by its name, turned about the handle its line of the car list gives
// (the last such line); the first sports car stands in for a missing one.
gfx::ImageRef SportsCarPicture(const std::string &name) {
    gfx::ImageRef picture = LoadMyImage(TCar::folder + "Media/Cars/" + name + ".png");
    if (!picture) {
        picture = LoadMyImage(gAppLoc + "Media/Cars/sportscar_1.png");
    }
    if (!picture) {
        return picture;
    }
    for (const std::string &text : ReadCarListLines(TCar::folder + "Media/Cars/Cars.ini")) {
        const CarListLine line = ParseCarListLine(text);
        if (line.name == name) {
            gfx::SetImageHandle(picture, static_cast<float>(line.handlex), static_cast<float>(line.handley));
        }
    }
    return picture;
}

// A team car's picture: teams 1 to 12 each paint their two cars, livery 1 and 2.
gfx::ImageRef TeamCarPicture(int team, int livery) {
    if (team < 1 || team > 12 || (livery != 1 && livery != 2)) {
        return nullptr;
    }
    gfx::ImageRef picture =
        LoadMyImage(TCar::folder + "Media/Cars/Car_" + std::to_string(team) + (livery == 1 ? "a" : "b") + ".png");
    if (picture) {
        gfx::SetImageHandle(picture, 24.0f, 17.0f);
    }
    return picture;
}

CarLook &Slot(const TCar &car) {
    const size_t slot = car.slot < 0 ? 0 : static_cast<size_t>(car.slot);
    if (slot >= gLooks.size()) {
        gLooks.resize(slot + 1);
    }
    return gLooks[slot];
}

void Make(CarLook &look, const TCar &car) {
    look.serial = car.serial;
    look.infoText.clear();
    if (!car.sportsname.empty()) {
        look.picture = SportsCarPicture(car.sportsname);
    } else {
        look.picture = TeamCarPicture(car.mydriver ? car.mydriver->team : 0, car.livery);
    }
}

} // namespace

CarLook &LookOf(const TCar &car) {
    CarLook &look = Slot(car);
    if (look.serial != car.serial) {
        Make(look, car);
    }
    return look;
}

void LoadCarLooks() {
    gLooks.clear();
    if (!TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car) {
            Make(Slot(*car), *car);
        }
    }
}

void SetCarPicture(const TCar &car, gfx::ImageRef picture) {
    CarLook &look = Slot(car);
    look.serial = car.serial;
    look.infoText.clear();
    look.picture = std::move(picture);
}

void ResetCarLooks() {
    gLooks.clear();
    gLooks.shrink_to_fit();
}
