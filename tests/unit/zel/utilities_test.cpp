/*
 * Pins down what the toolkit's colour, text, list and number helpers return, odd input included.
 * The tests call them directly on plain values, with no toolkit set up, so none depends on
 * another.
 */
#include "zel/utilities.h"

#include <gtest/gtest.h>

#include "zel/calendar.h"
#include "zel/xml_loader.h"

namespace {

TEST(ToolkitUtilitiesTest, HexColoursNeedExactlySixCharacters) {
    struct Case {
        const char *text;
        int r, g, b;
    };
    for (const Case c : {Case{"00ff00", 0, 255, 0}, Case{"FF8000", 255, 128, 0}, Case{"1G2H3I", 1, 2, 3},
                         Case{"GG8000", 0, 128, 0}, Case{"fff", 7, 8, 9}, Case{"#FF8000", 7, 8, 9}}) {
        // The outputs start at 7, 8, 9 so that a refusal shows: "fff" and "#FF8000" are not six
        // long and must leave them untouched. Each pair is read up to its first non-hex digit, so
        // "1G" gives 1 and "GG" gives 0.
        int r = 7, g = 8, b = 9;
        zel_HexColour(c.text, r, g, b);
        EXPECT_EQ(r, c.r) << c.text;
        EXPECT_EQ(g, c.g) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
    }
    EXPECT_EQ(zel_ColourToHex({255, 128, 0}), "FF8000");
    // Channels wrap to their low eight bits instead of clamping: 256 becomes 00, -1 becomes FF.
    EXPECT_EQ(zel_ColourToHex({256, -1, 16}), "00FF10");
}

TEST(ToolkitUtilitiesTest, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(zel_SplitString("pan/btn", '/'), (V{"pan", "btn"}));
    EXPECT_EQ(zel_SplitString("/pan", '/'), (V{"", "pan"}));
    EXPECT_EQ(zel_SplitString("a//b", '/'), (V{"a", "", "b"}));
    EXPECT_EQ(zel_SplitString("a/", '/'), (V{"a", ""}));
    EXPECT_EQ(zel_SplitString("", '/'), (V{""}));
}

TEST(ToolkitUtilitiesTest, ArrayHelpersAndFormatting) {
    std::vector<int> values{10, 20, 30, 40};
    EXPECT_EQ(RemoveArrayElement(values, 1), 20);
    // The last element fills the gap, so a removal does not keep the order.
    EXPECT_EQ(values, (std::vector<int>{10, 40, 30}));
    // Case is ignored and the last match wins: 2, although index 0 fits as well.
    EXPECT_EQ(zel_SelectString({"Ab", "x", "aB"}, "AB"), 2);
    EXPECT_EQ(zel_SelectString({"x"}, "y"), -1000);
    EXPECT_EQ(zel_ArrayContainsInt({5, 7, 5}, 5), 0);
    int a = 1, b = 2;
    std::vector<int *> list{&a}, other{nullptr, &b};
    zel_AddList(list, other);
    // The null in the added list is skipped.
    EXPECT_EQ(list, (std::vector<int *>{&a, &b}));
    EXPECT_EQ(zel_ListFirst(std::vector<int *>{}), nullptr);
    float ix = 0, iy = 0;
    EXPECT_EQ(zel_LineIntersection(ix, iy, 0, 0, 10, 10, 0, 10, 10, 0), 1);
    EXPECT_FLOAT_EQ(ix, 5);
    EXPECT_FLOAT_EQ(iy, 5);
    EXPECT_EQ(zel_LineIntersection(ix, iy, 0, 0, 10, 10, 5, 0, 5, 10), 0);
    EXPECT_EQ(zel_Format_Float(1.5f, 2), "1.50");
    // Surplus digits are cut off, not rounded.
    EXPECT_EQ(zel_Format_Float(2.999f, 1), "2.9");
    EXPECT_EQ(zel_Format_Float(-1.5f, 2), "-1.50");
    EXPECT_EQ(zel_Format_Float(1.5f, 0), "1.");
    EXPECT_EQ(zel_Format_Float(1e10f, 2), "1.00");
}

TEST(ToolkitUtilitiesTest, LayoutNumbersReadUpToTheFirstStrayCharacter) {
    struct IntCase {
        const char *text;
        int value;
    };
    // A leading $ means hex and % binary. Overflow wraps to 32 bits: 99999999999 less 23 times
    // 4294967296 is 1215752191.
    for (const IntCase c : {IntCase{"12px", 12}, IntCase{"  -7", -7}, IntCase{"$ff", 255}, IntCase{"%101", 5},
                            IntCase{"abc", 0}, IntCase{"", 0}, IntCase{"+3", 3}, IntCase{"99999999999", 1215752191}}) {
        EXPECT_EQ(zel_ParseInt(c.text), c.value) << c.text;
    }
    struct FloatCase {
        const char *text;
        float value;
    };
    // An exponent without digits is dropped, so "2e" is 2, and "0x10" stops after its 0.
    for (const FloatCase c :
         {FloatCase{"0.5", 0.5f}, FloatCase{" -1.5e1x", -15.0f}, FloatCase{"abc", 0.0f}, FloatCase{".25", 0.25f},
          FloatCase{"inf", 0.0f}, FloatCase{"nan", 0.0f}, FloatCase{"0x10", 0.0f}, FloatCase{"2e", 2.0f}}) {
        EXPECT_FLOAT_EQ(zel_XmlFloat(c.text), c.value) << c.text;
    }
}

} // namespace
