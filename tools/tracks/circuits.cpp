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
    for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q)
        v = {-v.y, v.x};
    return v;
}

// Where a move takes the walk, in half cells, seen heading east (axis) or south-east
// (diagonal), and the turn it makes in eighths.
bool Step(char m, bool diagonal, U &d, int &turn) {
    turn = 0;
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
            if (i + 1 < moves.size() && moves[i + 1] == '?') {
                unknown.push_back(heading);
                ++i;
                continue;
            }
            n = 0;
            while (i + 1 < moves.size() && std::isdigit(static_cast<unsigned char>(moves[i + 1])))
                n = n * 10 + (moves[++i] - '0');
        }
        U d;
        int turn = 0;
        const bool diagonal = heading % 2 != 0;
        if (!Step(m, diagonal, d, turn))
            return "";
        d = Quarter(d, diagonal ? (heading - 1) / 2 : heading / 2);
        at.x += d.x * n;
        at.y += d.y * n;
        heading = (heading + turn + 8) % 8;
    }
    if (heading != startHeading || unknown.size() != 2 || unknown[0] % 2 || unknown[1] % 2 ||
        unknown[0] % 4 == unknown[1] % 4)
        return unknown.empty() ? moves : "";
    const U need{-at.x, -at.y};
    std::vector<int> cells;
    for (int h : unknown) {
        const U u = Quarter({2, 0}, h / 2);
        const int dot = need.x * u.x + need.y * u.y;
        if (dot < 0 || dot % 4 != 0)
            return "";
        cells.push_back(dot / 4);
    }
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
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
    static const std::vector<CircuitPlan> plans = {
        {"Track_0", "stepped diagonal down the east side, a chicane on the climb back", 0, 4, 4, 'E',
         "PF4>F6<rF4rF?lrF3rF?CrF1", 1},
        {"Track_1", "an octagon of 45-degree bends, a chicane on the bottom straight", 3, 8, 2, 'E',
         "PF2>F5>F8>F5>F?CF1>F5>F?>F5>", 2},
        {"Track_2", "a diagonal boulevard, square corners and a chicane", 1, 8, 18, 'N', "PF2RF4>F6<F?RF?RF3LF2RF4CF2R",
         3},
        {"Track_3", "a staircase of 45-degree bends down the east side", 2, 6, 2, 'E', "PF6rF3>F2<F2>F2<F?rF?rF17r", 4},
        {"Track_4", "a trapezoid: a long diagonal between two 45-degree bends", 4, 8, 18, 'E', "PF4lF?<F11<F?lF9l", 5},
        {"Track_5", "45-degree bends into the hill and a chicane on the back straight", 0, 22, 20, 'N',
         "PF2lF3>F6<F?lF?lF6CF4l", 6},
        {"Track_6", "a cross of twelve tight corners round the city blocks", 1, 20, 17, 'W',
         "PRF2LF4RF3RF4LF3RF?RF3LF4RF3RF4LF?R", 7},
        {"Track_7", "a diagonal escarpment and a kink on the run home", 3, 4, 18, 'E', "PF10lF?<F6>F2lF?lF8KF1l", 8},
        {"Track_8", "an S-bend onto the back straight and a long diagonal descent", 2, 4, 18, 'N',
         "PF2rF4>F6<F?rF2lF3rF?rF18r", 9},
        {"Track_9", "a diagonal jog and a chicane along the shore", 4, 6, 8, 'S', "PF2lF?lF?lF2<F4>F3CF2l", 10},
        {"Track_10", "the longest straight into a switchback of two hairpins", 0, 3, 3, 'E', "PF12RF3hF3HF?rF?rF14r",
         11},
        {"Track_11", "square corners and a chicane on the long straight", 1, 22, 4, 'W', "PF2LF2RF2LF?LF?LF2CF10L", 12},
        {"Track_12", "a switchback of hairpins at the foot of a long descent", 3, 22, 4, 'S',
         "PF4rF2hF4HF?rF?rF4lF3rF6r", 13},
        {"Track_13", "an S-bend and a diagonal section on the run home", 2, 26, 18, 'N', "PF3lF?zF2lF?lF4>F6<F8l", 14},
        {"Track_14", "a kidney: the west side bends inwards between two pairs of corners", 0, 20, 20, 'W',
         "PF2rF4rF3lF2lF3rF?rF?rF14r", 15},
        {"Track_15", "two diagonal sections round the lake", 4, 8, 18, 'E', "PF4lF2<F8>F?lF2<F4>F?lF7l", 16},
        {"Track_16", "tight corners, a step and a chicane on the back straight", 1, 7, 6, 'E',
         "PF2RF2LF4RF?RF?RF2CF6RF2", 17},
        {"Track_17", "a pair of S-bends and a diagonal step on the way back", 3, 19, 3, 'W',
         "PF2lF3ZF3zF?lF?lF4<F4>F4l", 18},
        {"Track_18", "a long diagonal from the first corner, a square step at the end", 2, 8, 17, 'N',
         "PF4rF2>F8<F?rF?rF8RF2LF2r", 19},
        {"Track_19", "a hairpin switchback in the top straight", 0, 7, 6, 'S', "PF2lF?lF?lF6hF2HF8l", 20},
        {"Track_20", "an irregular octagon of 45-degree bends round a lake", 4, 20, 20, 'W',
         "PF2>F3>F6>F5>F?>F3>F?>F5>", 21},
    };
    return plans;
}

CircuitDesc DescribeCircuit(const CircuitPlan &plan) {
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
    d.base = plan.seed;
    d.seed = plan.seed;
    return d;
}

} // namespace tracks
