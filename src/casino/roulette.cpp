#include "casino/roulette.h"

#include "config/display.h"
#include "config/resource_loaders.h"

std::unique_ptr<TRoulette> gameRoulette;
std::unique_ptr<TSlotMachine> gameSlotMachine;

namespace {

void CentreHandle(const gfx::ImageRef &image) {
    if (image) {
        gfx::MidHandleImage(image);
    }
}

} // namespace

// The casino's pictures show only inside it, so each is decoded when first drawn there.
TRouletteBall::TRouletteBall() : img(LoadMyImageOnDemand("Media/Casino/Roulette/Ball.png")) {}

TRoulette::TRoulette() {
    imgTable = LoadMyImageOnDemand("Media/Casino/Roulette/Table.png");
    const char *const chips[] = {"50", "100", "250", "500", "750", "1000", "2500", "5000", "10000"};
    for (size_t i = 0; i < imgChips.size(); ++i) {
        imgChips[i] = LoadMyImageOnDemand(std::string("Media/Casino/Roulette/Chip_") + chips[i] + ".png");
    }
    imgWheel = LoadMyImageOnDemand("Media/Casino/Roulette/Wheel.png");
    imgWheelInner = LoadMyImageOnDemand("Media/Casino/Roulette/Wheel_Inner.png");
    ball = std::make_unique<TRouletteBall>();
    if (imgTable) {
        cellW = static_cast<float>(gfx::ImageWidth(imgTable)) / 5.0f;
        cellH = static_cast<float>(gfx::ImageHeight(imgTable)) / 14.0f;
    }
}

void TRoulette::SetUp() {
    tableX = static_cast<float>(gOffSetX + 400);
    tableY = static_cast<float>(gOffSetY + 80);
    CentreHandle(imgWheel);
    CentreHandle(imgWheelInner);
    CentreHandle(ball->img);
    for (const gfx::ImageRef &chip : imgChips) {
        CentreHandle(chip);
    }
    ClearBets();
}

void TRoulette::ClearBets() {
    if (result == 1) {
        stakes.fill(0);
    }
}

TSlotStrip::TSlotStrip() {
    const char *const names[] = {
        "Strip",         "MiniStripTeam",    "MiniStripFans", "MiniStripFamily", "MiniStripFriends",
        "MiniStripGirl", "MiniStripChildren"};
    for (size_t i = 0; i < images.size(); ++i) {
        images[i] = LoadMyImageOnDemand(std::string("Media/Casino/Slots/") + names[i] + ".png");
    }
}

TSlotMachine::TSlotMachine()
    : slot1(std::make_unique<TSlotStrip>()), slot2(std::make_unique<TSlotStrip>()),
      slot3(std::make_unique<TSlotStrip>()) {}
