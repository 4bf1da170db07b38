#include "casino/cards.h"

#include <algorithm>

#include "casino/casino_screens.h"
#include "platform/random.h"

float MidScreenX = 0.0f;
float MidScreenY = 0.0f;
float dealerY = 0.0f;
float playerY = 0.0f;

gfx::ImageRef Back;
std::array<gfx::ImageRef, kCardCount> CardImg;
std::array<std::string, kCardCount> AllSuit;
std::array<int, kCardCount> AllValue{};
std::array<std::string, 4> Suits;

std::unique_ptr<TDeck> Deck;
std::unique_ptr<THand> Human;
std::unique_ptr<THand> Computer;

std::shared_ptr<TCard> TCard::Create(int index) {
    auto card = std::make_shared<TCard>();
    if (index >= 0 && index < kCardCount) {
        const auto i = static_cast<size_t>(index);
        card->suit = AllSuit[i];
        card->value = AllValue[i];
        card->front = CardImg[i];
    }
    return card;
}

std::unique_ptr<TDeck> TDeck::Create() {
    auto deck = std::make_unique<TDeck>();
    for (int i = 0; i < kCardCount; ++i) {
        deck->Cards.push_back(TCard::Create(i));
    }
    return deck;
}

void TDeck::Shuffle() {
    for (const TCardRef &card : Cards) {
        card->Order = static_cast<int>(sys::Rnd(0.0, 65000.0));
    }
    std::stable_sort(Cards.begin(), Cards.end(),
                     [](const TCardRef &a, const TCardRef &b) { return a->Order < b->Order; });
}

TCardRef TDeck::PullCard(int sound) {
    if (sound != 0) {
        audio::PlaySound(snd_BlackJackSweep, chn_Casino);
    }
    if (Cards.empty()) {
        return nullptr;
    }
    TCardRef card = Cards.front();
    Cards.erase(Cards.begin());
    return card;
}
