#pragma once
// Playing cards, the deck and the two blackjack hands, and the card tables they are made from.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

// The blackjack table's geometry in display pixels: its centre and the dealer's and player's
// rows of cards.
extern float MidScreenX;
extern float MidScreenY;
extern float dealerY;
extern float playerY;

// Card index 13 * suit + (value - 2): clubs, diamonds, hearts, spades, each 2 .. 14 (ace).
inline constexpr int kCardCount = 52;
extern gfx::ImageRef Back;
extern std::array<gfx::ImageRef, kCardCount> CardImg;
extern std::array<std::string, kCardCount> AllSuit;
extern std::array<int, kCardCount> AllValue;
extern std::array<std::string, 4> Suits;

class TCard {
public:
    std::string suit;
    int value = 0;
    gfx::ImageRef front;
    int Order = 0; // the shuffle's sort key
    int faceUp = 1;

    // A card of the given index; an index outside 0..51 gives a blank card.
    static std::shared_ptr<TCard> Create(int index);
};
using TCardRef = std::shared_ptr<TCard>;

class TDeck {
public:
    std::vector<TCardRef> Cards;

    virtual ~TDeck() = default;
    // The 52 cards in index order, unshuffled.
    static std::unique_ptr<TDeck> Create();
    // A fresh key 0..64999 for every card from the random source, then sorted by key.
    void Shuffle();
    // The first card, or nullptr from an empty deck.
    TCardRef PullCard(int sound);
};

class THand : public TDeck {
public:
    int CPU = 0; // 0 the player's hand, else the dealer's
};

extern std::unique_ptr<TDeck> Deck;
extern std::unique_ptr<THand> Human;
extern std::unique_ptr<THand> Computer;
