// Ten thousand seeded rounds of each game: the change of the cash and of the gambling total both
// equal what an independent tally of the rounds says was won minus what was staked, and the same
// seed plays the same rounds again.
#include "casino_fixture.h"

#include <random>
#include <set>

#include "zel/event.h"

namespace {

using casinotest::CasinoTest;

constexpr int kRounds = 10000;
constexpr long long kStartCash = 50000000;

// The test's own reading of the rules, written apart from the game's.
int HandValue(const THand &hand) {
    int total = 0, aces = 0;
    for (const TCardRef &card : hand.Cards) {
        const int v = card->Value;
        // An ace has Value 14 and starts at 11, while 11 to 13 are cut to 10, so a 13 and a 14
        // make 21.
        total += v == 14 ? 11 : std::min(v, 10);
        aces += v == 14 ? 1 : 0;
    }
    // Each pass turns one ace from 11 into 1 and the loop stops as soon as the hand fits. Two aces
    // and a 9 start at 31 and end at 21, with one ace still counting 11.
    while (total > 21 && aces-- > 0)
        total -= 10;
    return total;
}

// What a finished blackjack game pays in stakes: 2, 1 or 0.
int BlackjackPays(const THand &player, const THand &dealer, bool onTheDeal) {
    const int p = HandValue(player), d = HandValue(dealer);
    if (onTheDeal)
        return p == 21 ? 2 : 0; // the deal ends only on a 21
    // The order of these tests decides the game: a player over 21 loses even when the dealer is
    // over too, and a player's five cards win before the dealer's five or the higher value are
    // looked at.
    if (p > 21)
        return 0;
    if (d > 21 || player.GetSize() == 5)
        return 2;
    if (dealer.GetSize() == 5)
        return 0;
    return p > d ? 2 : p == d ? 1 : 0;
}

// Returns what comes back for number n with the stake included, so 100 on a single number gives
// 3600; the caller counts the stakes separately.
long long RouletteCredit(const std::array<int, 50> &bet, int n) {
    static const std::set<int> reds = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    long long credit = 0;
    for (int i = 0; i < 50; ++i) {
        const long long s = bet[static_cast<size_t>(i)];
        if (s == 0)
            continue;
        // A number outside 1 to 36 loses on every field from 38 up; only fields 0 to 37, which are
        // compared with the number itself, can win on it.
        const bool inside = n >= 1 && n <= 36;
        bool wins = false;
        int multiple = 2;
        if (i <= 37) {
            wins = i == n;
            multiple = 36;
        } else if (i == 38 || i == 43) {
            wins = inside && (i == 38 ? n <= 18 : n >= 19);
        } else if (i == 39 || i == 42) {
            wins = inside && (n % 2 == (i == 39 ? 0 : 1));
        } else if (i == 40 || i == 41) {
            wins = inside && (reds.count(n) == (i == 40 ? 1u : 0u));
        } else if (i <= 46) {
            // Each of the fields 44 to 46 covers twelve numbers: field 45 wins for 13 to 24.
            wins = inside && n > 12 * (i - 44) && n <= 12 * (i - 43);
            multiple = 3;
        } else {
            // Field 47 takes 1, 4, 7 and so on; field 49 takes the multiples of 3, because (49 -
            // 46) % 3 is 0.
            wins = inside && n % 3 == (i - 46) % 3;
            multiple = 3;
        }
        credit += wins ? s * multiple : 0;
    }
    return credit;
}

class SeededRounds : public CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        SetMoney(kStartCash, 0);
    }
    // Holds only for a run that began with SetMoney(kStartCash, 0): the gambling total then starts
    // at 0 and must equal the net result directly.
    void ExpectTally(long long credits, long long stakes) {
        EXPECT_EQ(Cash() - kStartCash, credits - stakes);
        EXPECT_EQ(Gambling(), credits - stakes);
    }

    // Blackjack through the stage machine, drawing to 17 and holding; every frame a timer tick.
    std::vector<int> PlayBlackjack(uint64_t seed, int rounds, bool tally) {
        // Seeding goes before MakeGames, so any random number drawn while the games are built
        // repeats as well.
        sys::SeedRnd(seed);
        MakeGames();
        GiveGadgets();
        long long stakes = 0, credits = 0;
        std::vector<int> results;
        TGame &game = *gameBlackJack;
        auto frame = [&] {
            clock_->Advance(400);
            game.Main();
        };
        frame();
        for (int round = 0; round < rounds; ++round) {
            blackjackBox_->SelectItem(round % 6);
            // The same index as the item selected in the box, so the tally counts the stake the
            // game takes.
            const int stake = kBetAmounts[round % 6];
            game.HitButton();
            stakes += stake;
            while (game.Stage != "hit" && game.Stage != "result" && game.Stage != "ready")
                frame();
            // A game that the deal itself decided never reaches "hit", and BlackjackPays judges it
            // by the player's hand alone.
            const bool onTheDeal = game.Stage != "hit";
            while (game.Stage == "hit") {
                HandValue(*Human) < 17 ? game.HitButton() : game.HoldButton();
                if (game.Stage == "hold")
                    while (game.Stage == "hold")
                        frame();
            }
            // Both hands are judged before the frames that lead back to "ready", while the cards
            // of this round are still there.
            const int pays = BlackjackPays(*Human, *Computer, onTheDeal);
            credits += static_cast<long long>(pays) * stake;
            while (game.Stage != "ready")
                frame();
            results.push_back(game.WinLose);
            while (zel_PollEvent() != 0) {
            }
        }
        if (tally)
            ExpectTally(credits, stakes);
        return results;
    }

    std::vector<int> SpinRoulette(uint64_t seed, int spins, bool tally) {
        sys::SeedRnd(seed);
        MakeGames();
        GiveGadgets();
        std::mt19937 chooser(static_cast<unsigned>(seed)); // the player's choices, not the wheel's
        TRoulette &table = *gameRoulette;
        long long stakes = 0, credits = 0;
        std::vector<int> numbers;
        for (int spin = 0; spin < spins; ++spin) {
            table.bet.fill(0);
            for (int chip = 0; chip < 4; ++chip) {
                // Two chips can fall on the same field, where the later one replaces the earlier.
                // The stake is therefore taken from GetBetTotal and not summed here.
                table.bet[chooser() % 50] = kBetAmounts[chooser() % 9];
            }
            stakes += table.GetBetTotal();
            table.Spin();
            EXPECT_EQ(table.result, 0);
            int frames = 0;
            // The limit on frames turns a ball that never stops into a failed test instead of an
            // endless loop.
            while (table.result == 0 && frames++ < 5000) {
                table.wheel->Update();
                table.roulball->Update(*table.wheel);
                if (table.roulball->bStopped == 1) {
                    const int n = TRouletteWheel::PocketNum[static_cast<size_t>(table.roulball->fPocket) % 38];
                    // The credit is worked out from the bets before GetResult settles the spin;
                    // the loop ends once result is no longer 0.
                    credits += RouletteCredit(table.bet, n);
                    numbers.push_back(n);
                    table.GetResult();
                }
            }
            if (table.result != 1) {
                // An ASSERT macro cannot be used in a function that returns a value, so the
                // failure is recorded and the loop left by hand.
                ADD_FAILURE() << "spin " << spin << " never came to rest";
                break;
            }
            while (zel_PollEvent() != 0) {
            }
        }
        if (tally)
            ExpectTally(credits, stakes);
        return numbers;
    }

    std::vector<int> PlaySlots(uint64_t seed, int spins, bool tally) {
        sys::SeedRnd(seed);
        MakeGames();
        GiveGadgets();
        TSlotMachine &machine = *gameSlotMachine;
        machine.SetUp();
        // The unit tests ship no strip picture and a reel without one does not spin, so after
        // SetUp the reels get the size of a strip of eight fruits, 64 pixels each.
        for (TSlotStrip *reel : {machine.slot1.get(), machine.slot2.get(), machine.slot3.get()}) {
            reel->reelH = 512;
            reel->fruitCount = 8;
            reel->yPos2 = -512;
        }
        const int multiplier[8] = {3, 5, 10, 15, 20, 25, 30, 35};
        long long stakes = 0, credits = 0;
        std::vector<int> results;
        auto settle = [&](int stake) {
            while (machine.spinning == 1)
                machine.Main();
            const int f1 = machine.slot1->fruit, f2 = machine.slot2->fruit, f3 = machine.slot3->fruit;
            if (f1 == f2 && f2 == f3)
                credits += static_cast<long long>(stake) * multiplier[f1];
            // Packs the three fruits into one number, one digit each: 2, 0 and 5 give 205.
            results.push_back(f1 * 100 + f2 * 10 + f3);
        };
        for (int spin = 0; spin < spins; ++spin) {
            // While nudges are left the bet box is hidden, so the choice stays as it was and the
            // stake below is read from the item still selected.
            if (machine.nudges == 0) {
                slotsBox_->SelectItem(spin % 4);
            }
            const int stake = kBetAmounts[slotsBox_->SelectedItem()];
            machine.Spin();
            stakes += stake;
            settle(stake);
            // A nudge takes no stake, so stakes stays the same, but three of a kind after it pays
            // the stake of the spin before. It also adds a second entry to the results.
            if (machine.nudges > 0) {
                machine.Nudge(1 + spin % 3);
                settle(stake);
            }
            while (zel_PollEvent() != 0) {
            }
        }
        if (tally)
            ExpectTally(credits, stakes);
        return results;
    }
};

TEST_F(SeededRounds, Blackjack) {
    const std::vector<int> results = PlayBlackjack(11, kRounds, true);
    std::set<int> codes(results.begin(), results.end());
    EXPECT_EQ(codes, (std::set<int>{-3, -2, -1, 0, 1, 2, 3})) << "every outcome came up";
    // The second run must start with the same cash as the first, and its 500 rounds must match the
    // first 500 of the long run.
    SetMoney(kStartCash, 0);
    const std::vector<int> again = PlayBlackjack(11, 500, false);
    EXPECT_EQ(again, std::vector<int>(results.begin(), results.begin() + 500));
}

TEST_F(SeededRounds, Roulette) {
    const std::vector<int> numbers = SpinRoulette(12, kRounds, true);
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 38u) << "every pocket came up";
    SetMoney(kStartCash, 0);
    const std::vector<int> again = SpinRoulette(12, 300, false);
    EXPECT_EQ(again, std::vector<int>(numbers.begin(), numbers.begin() + 300));
}

TEST_F(SeededRounds, SlotMachine) {
    const std::vector<int> results = PlaySlots(13, kRounds, true);
    SetMoney(kStartCash, 0);
    const std::vector<int> again = PlaySlots(13, 300, false);
    // The length of the second run is used instead of 300, because spins followed by a nudge leave
    // two results.
    EXPECT_EQ(again, std::vector<int>(results.begin(), results.begin() + static_cast<long>(again.size())));
}

} // namespace
