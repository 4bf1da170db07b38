/*
 * Holds the cards, the deck and the two hands, with the rules that value and compare hands. The
 * card tables must be filled before the deck is made, since each card copies its entries then.
 * Afterwards the same card objects pass from the front of the deck to a hand and back to the
 * deck's end. A hand sets goals for its cards, and the cards ease toward them frame by frame.
 */
#include "casino/cards.h"

#include <algorithm>

#include "casino/casino_screens.h"
#include "config/display.h"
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

float TCard::Lag = 8.0f;

void EasePose(TPose &pos, const TPose &goal, TPose &speed, float lag) {
    for (size_t i = 0; i < pos.size(); ++i) {
        // With a lag of 8 and a gap of 320, the first step moves 10 and the second about 17.2,
        // since speed builds up before the damping holds it. A pose runs slightly past its goal
        // before settling. The lag must not be 0.
        speed[i] += 2.0f * ((goal[i] - pos[i]) - speed[i] * lag) / (lag * lag);
        pos[i] += speed[i];
    }
}

std::shared_ptr<TCard> TCard::Create(int index) {
    auto card = std::make_shared<TCard>();
    if (index >= 0 && index < kCardCount) {
        const auto i = static_cast<size_t>(index);
        card->Suit = AllSuit[i];
        card->Value = AllValue[i];
        card->Front = CardImg[i];
    }
    return card;
}

int TCard::Compare(const TCard &other) const {
    return Order > other.Order ? 1 : -1;
}

void TCard::Update() {
    EasePose(Pos, Goal, Speed, Lag);
}

void TCard::Draw() const {
    const gfx::ImageRef &picture = face != 0 ? Front : Back;
    if (picture) {
        gfx::SetRotation(Pos[2]);
        gfx::SetScale(Pos[3], Pos[4]);
        gfx::SetAlpha(Pos[5]);
        // The picture is stretched to the card's fixed size, whatever its own.
        gfx::DrawImageRect(picture, Pos[0] - static_cast<float>(w / 2), Pos[1] - static_cast<float>(h / 2),
                           static_cast<float>(w), static_cast<float>(h));
    }
    gfx::SetRotation(0);
    gfx::SetScale(1, 1);
    gfx::SetAlpha(1);
}

std::unique_ptr<TDeck> TDeck::Create() {
    auto deck = std::make_unique<TDeck>();
    for (int i = 0; i < kCardCount; ++i) {
        deck->Cards.push_back(TCard::Create(i));
    }
    return deck;
}

TCardRef TDeck::GetCard(int position) const {
    if (position < 0 || position >= GetSize()) {
        return nullptr;
    }
    return Cards[static_cast<size_t>(position)];
}

int TDeck::GetSize() const {
    return static_cast<int>(Cards.size());
}

TCardRef TDeck::PullCard(int sound) {
    if (sound != 0) {
        PlayCasinoSound(snd_BlackJackSweep);
    }
    if (Cards.empty()) {
        return nullptr;
    }
    TCardRef card = Cards.front();
    // The card leaves the deck here, so it is never in the deck and a hand at once.
    Cards.erase(Cards.begin());
    return card;
}

void TDeck::PutCard(const TCardRef &card) {
    if (card) {
        Cards.push_back(card);
    }
}

void TDeck::Shuffle() {
    for (const TCardRef &card : Cards) {
        card->Order = static_cast<int>(sys::Rnd(0.0, 65000.0));
    }
    // Equal keys keep their order, so a seeded shuffle repeats exactly.
    std::stable_sort(Cards.begin(), Cards.end(),
                     [](const TCardRef &a, const TCardRef &b) { return a->Order < b->Order; });
}

void THand::PutCard(const TCardRef &card) {
    if (!card) {
        return;
    }
    Cards.push_back(card);
    const float n = static_cast<float>(Cards.size());
    // This is the last column of the centred row that Update lays out: with three cards, 100 right
    // of the middle.
    const float goalX = MidScreenX + (n - 1.0f) * static_cast<float>(TCard::w / 2);
    card->Pos = {static_cast<float>(screenW), 0, -90, 0, 0, 0};
    card->Goal = {goalX, CPU != 0 ? dealerY : playerY, 0, 1, 1, 1};
    card->face = 1;
}

void THand::Update() {
    const int n = GetSize();
    // Centres lie one card width apart: three cards start 100 left of the middle, two start 50
    // left.
    int x = static_cast<int>(MidScreenX) + TCard::w / 2 - n * (TCard::w / 2);
    for (const TCardRef &card : Cards) {
        card->Goal[0] = static_cast<float>(x);
        card->Update();
        x += TCard::w;
    }
}

void THand::Draw() const {
    for (const TCardRef &card : Cards) {
        card->Draw();
    }
}

int THand::Evaluate() const {
    int hard = 0;
    bool ace = false;
    for (const TCardRef &card : Cards) {
        if (card->Value == 14) {
            hard += 1;
            ace = true;
        } else if (card->Value >= 11) {
            hard += 10;
        } else {
            hard += card->Value;
        }
    }
    // At most one ace can count 11, as two would make 22. Two aces and a 9 are 11, raised to 21;
    // ace, 6 and 10 stay at 17.
    if (ace && hard + 10 <= 21) {
        return hard + 10;
    }
    return hard;
}

int THand::CompareHands(const THand &other, int firstDeal) const {
    const int mine = Evaluate();
    const int theirs = other.Evaluate();
    // This hand is tested first, so when both open with 21 it wins instead of tying.
    if (firstDeal != 0 && mine == 21)
        return 2;
    if (firstDeal != 0 && theirs == 21)
        return -2;
    // Busts come before the five-card rule, so five cards totalling 22 lose.
    if (mine > 21)
        return -3;
    if (theirs > 21)
        return 3;
    // Five cards beat a higher total: 15 in five wins against 20 in two. If both hands hold five,
    // this one wins.
    if (GetSize() == 5)
        return 1;
    if (other.GetSize() == 5)
        return -1;
    if (mine > theirs)
        return 1;
    if (mine < theirs)
        return -1;
    return 0;
}
