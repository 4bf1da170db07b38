#pragma once
// Playing cards, the deck and the two blackjack hands, and the card tables they are made from.
// The 52 cards are made once; a game only moves them between the deck and the hands.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

// The blackjack table's geometry in display pixels, taken once at start-up: its centre and the
// dealer's and player's rows of cards.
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

// x, y (the picture's centre), rotation, horizontal and vertical scale, alpha.
using TPose = std::array<float, 6>;

// One easing step of a pose toward its goal: a lightly damped spring counted in frames.
void EasePose(TPose &pos, const TPose &goal, TPose &speed, float lag);

class TCard {
public:
    std::string Suit;
    int Value = 0;
    int Order = 0; // the shuffle's sort key
    TPose Pos{};
    TPose Goal{0, 0, 0, 1, 1, 1};
    TPose Speed{};
    int face = 1; // 0 shows the shared back
    gfx::ImageRef Front;

    static constexpr int w = 100;
    static constexpr int h = 150;
    static float Lag;

    // A card of the given index; an index outside 0..51 gives a blank card.
    static std::shared_ptr<TCard> Create(int index);
    // 1 when this card's key is greater, else -1 (never 0).
    int Compare(const TCard &other) const;
    void Update();
    void Draw() const;
};
using TCardRef = std::shared_ptr<TCard>;

class TDeck {
public:
    std::vector<TCardRef> Cards; // the first is the top

    virtual ~TDeck() = default;
    // The 52 cards in index order, unshuffled.
    static std::unique_ptr<TDeck> Create();
    TCardRef GetCard(int position) const;
    int GetSize() const;
    // The top card (with the sweep sound when the flag is set), or nullptr from an empty deck.
    TCardRef PullCard(int sound);
    virtual void PutCard(const TCardRef &card);
    // A fresh key 0..64999 for every card from the random source, then sorted by key.
    void Shuffle();
};

class THand : public TDeck {
public:
    int CPU = 0; // 0 the player's hand, else the dealer's
    int Cash = 1000;
    int Bet = 1;

    // Adds the card at the right end of the row and sends it flying in from the top-right corner.
    void PutCard(const TCardRef &card) override;
    // Keeps the row centred, then eases every card.
    void Update();
    // Leftmost first, so each card covers its left neighbour.
    void Draw() const;
    // The blackjack value: aces count 11 while that keeps the hand at 21 or less.
    int Evaluate() const;
    // The result code of this hand against the other (2, -2, -3, 3, 1, -1 or 0).
    int CompareHands(const THand &other, int firstDeal) const;
};

extern std::unique_ptr<TDeck> Deck;
extern std::unique_ptr<THand> Human;
extern std::unique_ptr<THand> Computer;
