/*
 * Holds the hand-written circuit routes and turns a chosen one into the description the track
 * layout takes. A route is a string of moves in which two straights may be left open as "F?".
 * DescribeCircuit hands the plan to Close, which walks the moves with Step and Quarter, adds up
 * how far the walk ends from its start, and writes the two missing lengths that bring it back.
 * Distances are in half cells and headings in eighths of a turn, clockwise from east, so even
 * headings run along the axes and odd ones are diagonal.
 */
#include "circuits.h"

#include <cctype>
#include <string>

namespace tracks {

namespace {

struct U {
    int x = 0, y = 0;
};

// A quarter turn clockwise on screen (y down).
U Quarter(U v, int quarters) {
    // The double remainder brings negative counts into 0 to 3, so -1 means three quarters. One
    // quarter takes {2, 0}, a cell east, to {0, 2}, a cell south.
    for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q)
        v = {-v.y, v.x};
    return v;
}

// Where a move takes the walk, in half cells, seen heading east (axis) or south-east
// (diagonal), and the turn it makes in eighths.
bool Step(char m, bool diagonal, U &d, int &turn) {
    turn = 0;
    // On an axis a straight cell is 2 half cells, so 'R' at {1, 1} turns within one cell and 'r'
    // at {3, 3} is a wider corner. Upper and lower case can share a result, as with 'C' and 'c',
    // because only the net move counts here. On a diagonal only 'F', '>' and '<' are known;
    // anything else fails and makes Close return an empty string.
    if (!diagonal) {
        switch (m) {
        case 'F':
            d = {2, 0};
            return true;
        case 'R':
            d = {1, 1};
            turn = 2;
            return true;
        case 'L':
            d = {1, -1};
            turn = -2;
            return true;
        case 'r':
            d = {3, 3};
            turn = 2;
            return true;
        case 'l':
            d = {3, -3};
            turn = -2;
            return true;
        case '>':
            d = {4, 2};
            turn = 1;
            return true;
        case '<':
            d = {4, -2};
            turn = -1;
            return true;
        case 'H':
            d = {0, 2};
            turn = 4;
            return true;
        case 'h':
            d = {0, -2};
            turn = 4;
            return true;
        case 'C':
        case 'c':
            d = {4, 0};
            return true;
        case 'Z':
            d = {4, 2};
            return true;
        case 'z':
            d = {4, -2};
            return true;
        case 'K':
        case 'k':
            d = {2, 0};
            return true;
        case 'P':
            d = {22, 0};
            return true;
        default:
            return false;
        }
    }
    switch (m) {
    case 'F':
        d = {1, 1};
        return true;
    case '>':
        d = {2, 4};
        turn = 1;
        return true;
    case '<':
        d = {4, 2};
        turn = -1;
        return true;
    default:
        return false;
    }
}

// Fills in the two straights written "F?" so that the walk closes: they must run along
// perpendicular axes. Empty when it cannot.
std::string Close(const CircuitPlan &plan) {
    const int startHeading = plan.dir == 'E' ? 0 : plan.dir == 'S' ? 2 : plan.dir == 'W' ? 4 : 6;
    int heading = startHeading;
    U at;
    std::vector<int> unknown; // headings of the "F?" moves
    const std::string moves = plan.moves;
    for (size_t i = 0; i < moves.size(); ++i) {
        const char m = moves[i];
        int n = 1;
        if (m == 'F') {
            // An open straight adds nothing to the position yet; only its heading is kept, and the
            // '?' is skipped so that it is not read as a move.
            if (i + 1 < moves.size() && moves[i + 1] == '?') {
                unknown.push_back(heading);
                ++i;
                continue;
            }
            // The digits give the number of cells, so "F12" counts 12, and an 'F' with no digits
            // counts 0. Other moves keep n at 1.
            n = 0;
            while (i + 1 < moves.size() && std::isdigit(static_cast<unsigned char>(moves[i + 1])))
                n = n * 10 + (moves[++i] - '0');
        }
        U d;
        int turn = 0;
        const bool diagonal = heading % 2 != 0;
        if (!Step(m, diagonal, d, turn))
            return "";
        // Step answers as if heading east or south-east, so the result is turned from there:
        // heading 4 needs two quarters, and heading 3 needs one, from (3 - 1) / 2.
        d = Quarter(d, diagonal ? (heading - 1) / 2 : heading / 2);
        at.x += d.x * n;
        at.y += d.y * n;
        heading = (heading + turn + 8) % 8;
    }
    // Two open straights can close the walk only if it ends facing the way it began and they run
    // along different axes. East and west give the same remainder by 4, so that pair is refused,
    // as no length could mend a north-south gap. A route without any "F?" is returned as written,
    // with no test here that it closes.
    if (heading != startHeading || unknown.size() != 2 || unknown[0] % 2 || unknown[1] % 2 ||
        unknown[0] % 4 == unknown[1] % 4)
        return unknown.empty() ? moves : "";
    const U need{-at.x, -at.y};
    std::vector<int> cells;
    for (int h : unknown) {
        const U u = Quarter({2, 0}, h / 2);
        // Each straight covers the part of the gap that lies along its own heading. The unit
        // vector is 2 long, so dividing by 4 turns the product into cells. Track_0 ends 34 half
        // cells east and 20 south of its start: west gives 68 / 4 = 17 and north gives 40 / 4 =
        // 10. A negative product would mean driving backwards, and a remainder would mean half a
        // cell, so both are refused.
        const int dot = need.x * u.x + need.y * u.y;
        if (dot < 0 || dot % 4 != 0)
            return "";
        cells.push_back(dot / 4);
    }
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        // The lengths go in by order of appearance, the order in which the first pass stored them;
        // Track_0's two open straights become "F17" and "F10".
        if (moves[i] == '?') {
            out.append(std::to_string(cells[next++]));
            continue;
        }
        out.push_back(moves[i]);
    }
    return out;
}

} // namespace

const std::vector<CircuitPlan> &CircuitPlans() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<CircuitPlan> plans = {
        {"Track_0", "stepped diagonal down the east side, a chicane on the climb back", 0, 4, 4, 'E',
         "PF4>F6<rF4rF?lrF3rF?CrF1", 1},
        {"Track_1",
         "sweepers round the outside, a 45-degree run down the east side and a hairpin at the end of the back straight",
         3, 9, 3, 'E', "PF1rF2<F4>F?rF21HF?LF12rF1", 2},
        {"Track_2", "a diagonal avenue off the first corner, a step through the old town and a chicane before the pits",
         1, 3, 20, 'N', "PF2RF?>F6<RF3LF3RF?RF6LF2RCF4R", 3},
        {"Track_3", "a triangle: a long 45-degree climb from the first corner to the crest, esses down the east side",
         2, 23, 20, 'W', "PF2>F1>F1>F13>F?rF1ZF1zF?rF1", 4},
        {"Track_4", "a chicane at the end of the pit straight, a 45-degree cut along the shore and esses on the top", 4,
         26, 4, 'S', "PF2rF?CF2>F6<rF?rF4ZF1zF3rF1", 5},
        {"Track_5", "a wide sweep up the hill, an S-bend at the top and a long 45-degree run down the far side", 0, 8,
         20, 'E', "PF2lF?lF?zF3<F6>F2lF2lF2", 6},
        {"Track_6", "the harbour streets: tight corners, a hairpin round the block and a chicane on the sea front", 1,
         22, 3, 'W', "PF1LF?LF2RF2LF?CF4LLF4RF2RF2LF6L", 7},
        {"Track_7", "a peaked roof of two 45-degree runs meeting at a sharp crest, a chicane down the west side", 3, 9,
         19, 'E', "PF?<F1<F5<F11<<F11<F?CF3lF1", 8},
        {"Track_8", "a 45-degree descent, a step onto the east side and a chicane on the long run home", 2, 4, 18, 'N',
         "PF2rF4>F6<F?rF2lF3rF?rF4CF14rF1", 9},
        {"Track_9",
         "a dog-leg along the shore: both long sides bend 45 degrees half way, a short sharp turn at the far end", 4, 5,
         19, 'E', "PF1<F9<F?l<F8>F?lF3l", 10},
        {"Track_10", "a 45-degree dip on the start straight, a switchback of two hairpins and esses on the run home", 0,
         3, 3, 'E', "PF1>F2<<F2>F1RF3hF3HF?rF?rF4ZF1zF5r", 11},
        {"Track_11", "stepped corners, a 45-degree dip along the bottom and a hairpin off the back straight", 1, 22, 4,
         'W', "PF2LF2RF2LF?LF?<F2>>F2<LF2CF4LF3HF3LF4L", 12},
        {"Track_12", "a switchback of hairpins at the foot of the descent and a 45-degree jink up the west side", 3, 22,
         4, 'S', "PF4rF2hF4HF?rF?>F2<<F2>rF4lF3rF6r", 13},
        {"Track_13", "a rhomboid: two long parallel 45-degree sides leaning east and a chicane along the top", 2, 5, 19,
         'E', "PF1<F13<F?lF2CF?<F13<F1lF1", 14},
        {"Track_14", "a kidney: the west side bends inwards, a 45-degree dip down the east side", 0, 20, 20, 'W',
         "PF2rF4rF3lF2lF3rF?rF?rF2>F2<<F2>F2r", 15},
        {"Track_15", "two diagonal sections round the lake and esses on the way down", 4, 8, 18, 'E',
         "PF4lF2<F8>F?lF2<F4>F?lF1ZF1zF1l", 16},
        {"Track_16", "tight corners, a 45-degree dip and a hairpin along the back, a chicane on the way up", 1, 7, 6,
         'E', "PF2RF2LF4RF?RF?>F2<<F2>F2RF3hF3RF2RF2CF6RF2", 17},
        {"Track_17",
         "a D: a long sweep of 45-degree bends round the west end, esses along the bottom and wide corners at the "
         "east end",
         3, 23, 3, 'W', "PF4<F3<<F3<F?ZF4zF4lF?l", 18},
        {"Track_18",
         "a long diagonal from the first corner, a kink on the back straight and a 45-degree step at its end", 2, 8, 17,
         'N', "PF4rF2>F8<F?rF?rF3KF3>F2<F1r", 19},
        {"Track_19", "a hairpin switchback in the top straight and a 45-degree jink up the east side", 0, 7, 6, 'S',
         "PF2lF?lF?<F2>>F2<lF6hF2HF8l", 20},
        {"Track_20", "a keystone: two long 45-degree sides lean in to a short top with a chicane", 4, 19, 20, 'W',
         "PF2>F3>F?>F11>F?CF2>F11>F1>F1>F3", 21},
    };
    return plans;
}

CircuitDesc DescribeCircuit(const CircuitPlan &plan) {
    // Indexed by theme, which must therefore be 0 to 4. Coast, 4, shares scheme 0 with park.
    static const int schemeOfTheme[5] = {0, 1, 2, 3, 0};
    CircuitDesc d;
    d.name = plan.name;
    d.col = plan.col;
    d.row = plan.row;
    d.dir = plan.dir;
    d.moves = Close(plan);
    if (d.moves.empty())
        d.moves = std::string("?") + plan.moves; // the layout reports the walk as broken
    d.theme = plan.theme;
    d.scheme = schemeOfTheme[plan.theme];
    // The plan's seed serves twice, as base and as seed, so changing it in the table alters both.
    d.base = plan.seed;
    d.seed = plan.seed;
    return d;
}

} // namespace tracks
