/*
 * Builds the blackjack table's globals, the result banners and the game objects at start-up.
 * SetUpCasino runs the steps, and the layout has to come before the banners because
 * MakeResultBanners reads MidScreenX and MidScreenY. CardFace and kBanners feed both the image
 * loads and CasinoPictureAheadItems, so the pictures checked ahead stay in step with the pictures
 * loaded.
 */
#include "startup/casino_setup.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "casino/banner.h"
#include "casino/blackjack_game.h"
#include "casino/cards.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "config/display.h"
#include "config/resource_loaders.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "startup/startup_phases.h"

void MakeCasinoChannels() {
    chn_CasinoAmbience = audio::AllocChannel();
    chn_Casino = audio::AllocChannel();
}

// The halves are taken in whole pixels before the conversion: 1366 by 705 gives a centre of 683,
// 352, with the dealer's row at 252 and the player's at 452.
void SetBlackjackTableLayout(int width, int height) {
    MidScreenX = static_cast<float>(width / 2);
    MidScreenY = static_cast<float>(height / 2);
    dealerY = MidScreenY - 100.0f;
    playerY = MidScreenY + 100.0f;
}

namespace {

const char *const kCardBack = "Media/Casino/BlackJack/back.png";
const char *const kSuits[] = {"club", "diamond", "heart", "spade"};

std::string CardFace(const std::string &suit, int value) {
    return "Media/Casino/BlackJack/" + std::to_string(value) + "_" + suit + ".png";
}

// Image and banner are references to the casino's globals, so MakeResultBanners can fill those
// globals through a const table.
struct BannerRow {
    gfx::ImageRef &image;
    std::unique_ptr<TButton> &banner;
    const char *path;
    const char *name;
    bool middle; // false: waits at the top edge
};

// Bust and Blackjack wait at the top edge: the game moves them onto the hand they concern.
const BannerRow kBanners[] = {
    {BustImg, Bust, "Media/Casino/BlackJack/bust.png", "Bust", false},
    {BlackjackImg, Blackjack, "Media/Casino/BlackJack/blackjack.png", "Blackjack", false},
    {WinImg, Win, "Media/Casino/BlackJack/win.png", "Win", true},
    {LoseImg, Lose, "Media/Casino/BlackJack/lose.png", "Lose", true},
    {TieImg, Tie, "Media/Casino/BlackJack/tie.png", "Tie", true},
};

} // namespace

// Gives 58 items: the back, 13 values in each of the 4 suits, then the 5 banners. A picture added
// to the loads below needs its item here too.
std::vector<sys::AheadItem> CasinoPictureAheadItems() {
    std::vector<sys::AheadItem> items;
    items.push_back(gfx::PixmapCheckAhead(LoaderPath(kCardBack)));
    for (const char *suit : kSuits)
        for (int value = 2; value <= 14; ++value)
            items.push_back(gfx::PixmapCheckAhead(LoaderPath(CardFace(suit, value))));
    for (const BannerRow &row : kBanners)
        items.push_back(gfx::PixmapCheckAhead(LoaderPath(row.path)));
    return items;
}

// Cards and banners show only at the blackjack table, so each is decoded when first drawn there.
void LoadCardPictures() {
    Back = LoadMyImageOnDemand(kCardBack);
    std::copy(std::begin(kSuits), std::end(kSuits), Suits.begin());
    // The index runs on across the suits, so a card sits at 13 times its suit's place plus its
    // value less 2: the 5 of hearts is at 26 + 3 = 29. CardImg, AllSuit and AllValue share this
    // index and must stay parallel.
    size_t index = 0;
    for (const std::string &suit : Suits) {
        for (int value = 2; value <= 14; ++value, ++index) {
            CardImg[index] = LoadMyImageOnDemand(CardFace(suit, value));
            AllSuit[index] = suit;
            AllValue[index] = value;
        }
    }
}

void MakeResultBanners() {
    for (const BannerRow &row : kBanners) {
        const float y = row.middle ? MidScreenY : 0.0f;
        row.image = LoadMyImageOnDemand(row.path);
        row.banner = TButton::Create(row.name, row.image, row.image);
        row.banner->Pos = {MidScreenX, y, 0, 1, 1, 0};
        row.banner->Goal = {MidScreenX, y, 0, 1, 1, 0};
    }
}

void MakeCasinoGames() {
    gameBlackJack = std::make_unique<TGame>();
    // Seeded ahead of the deck and its shuffle, so that what they draw from this generator depends
    // on the clock.
    sys::SeedRnd(static_cast<uint64_t>(sys::Millisecs()));
    Deck = TDeck::Create();
    Deck->Shuffle();
    Human = std::make_unique<THand>();
    Human->CPU = 0;
    Computer = std::make_unique<THand>();
    Computer->CPU = 1;
    sys::LogLine("Include Roulette");
    gameRoulette = std::make_unique<TRoulette>();
    gameRoulette->SetUp();
    gameSlotMachine = std::make_unique<TSlotMachine>();
}

void SetUpCasino() {
    MakeCasinoChannels();
    SetBlackjackTableLayout(screenW, screenH);
    LoadCardPictures();
    MakeResultBanners();
    MakeCasinoGames();
}
