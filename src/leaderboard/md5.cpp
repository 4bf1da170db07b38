/*
 * Computes an MD5 digest and returns it as hexadecimal text. The overload for 16-bit codes does
 * the work: it pads the text to whole blocks of sixteen words, runs 64 steps over each block on
 * four state words, and writes those words out at the end. The byte overload widens its input and
 * calls the other, so there is one implementation to maintain. No state is kept between calls.
 */
#include "leaderboard/md5.h"

#include <cstdint>
#include <vector>

namespace {

using Word = uint32_t;

// Bit by bit, x chooses: y where x is 1, z where it is 0. MD5_G makes the same choice with z as
// the chooser.
Word MD5_F(Word x, Word y, Word z) {
    return (x & y) | (~x & z);
}
Word MD5_G(Word x, Word y, Word z) {
    return (x & z) | (y & ~z);
}
Word MD5_H(Word x, Word y, Word z) {
    return x ^ y ^ z;
}
Word MD5_I(Word x, Word y, Word z) {
    return y ^ (x | ~z);
}

// n must lie between 1 and 31, as a shift by 32 is undefined for a 32-bit word; the amounts in
// kShift run from 4 to 23.
Word RotateLeft(Word value, int n) {
    return (value << n) | (value >> (32 - n));
}

// One step of the first round; a is the word being replaced. The sums wrap modulo 2^32, which the
// algorithm relies on, so Word must stay a 32-bit unsigned type.
Word MD5_FF(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return b + RotateLeft(a + MD5_F(b, c, d) + x + t, s);
}
Word MD5_GG(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return b + RotateLeft(a + MD5_G(b, c, d) + x + t, s);
}
Word MD5_HH(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return b + RotateLeft(a + MD5_H(b, c, d) + x + t, s);
}
Word MD5_II(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return b + RotateLeft(a + MD5_I(b, c, d) + x + t, s);
}

// The word's four bytes from the least significant up, each high digit first.
std::string WordToHex(Word word) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int k = 0; k < 4; ++k) {
        // Lowest byte first: 0x67452301 comes out as "01234567".
        const Word byte = (word >> (8 * k)) & 0xFF;
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// The sine-derived constants of RFC 1321, step by step.
constexpr Word kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// One row for each round, indexed within it by step % 4.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

} // namespace

std::string md5(std::u16string_view text) {
    const size_t n = text.size();
    // The 8 leaves room for the bit length, the + 1 for the end mark. 55 characters fit in one
    // block (63 / 64 + 1), 56 need two (64 / 64 + 1).
    const size_t blocks = (n + 8) / 64 + 1;
    std::vector<Word> message(blocks * 16, 0);
    // The first character goes into the lowest byte: "abc" makes word 0 0x00636261, and the end
    // mark below turns it into 0x80636261.
    for (size_t i = 0; i < n; ++i)
        message[i / 4] |= static_cast<Word>(static_cast<Word>(text[i]) << (8 * (i % 4)));
    message[n / 4] |= static_cast<Word>(0x80u << (8 * (n % 4)));
    // The length in bits takes the last two words, low word first; the high one stays 0, which
    // suits texts under 2^29 characters.
    message[blocks * 16 - 2] = static_cast<Word>(n * 8);

    Word a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;
    for (size_t block = 0; block < blocks; ++block) {
        const Word *x = &message[block * 16];
        const Word aa = a, bb = b, cc = c, dd = d;
        for (int step = 0; step < 64; ++step) {
            const int round = step / 16;
            // The step number runs on across the rounds, as multiples of 16 drop out of the
            // remainder: step 17 reads word 86 % 16 = 6.
            const int k = round == 0   ? step
                          : round == 1 ? (1 + 5 * step) % 16
                          : round == 2 ? (5 + 3 * step) % 16
                                       : (7 * step) % 16;
            const int s = kShift[round][step % 4];
            // The state words take turns as the one written: a, d, c, b.
            Word *target = step % 4 == 0 ? &a : step % 4 == 1 ? &d : step % 4 == 2 ? &c : &b;
            // A reference, so the result lands in the state itself. p, q and r are the other three
            // words in turn: step 1 writes d from a, b and c.
            Word &w = *target;
            const Word p = step % 4 == 0 ? b : step % 4 == 1 ? a : step % 4 == 2 ? d : c; // the one before in turn
            const Word q = step % 4 == 0 ? c : step % 4 == 1 ? b : step % 4 == 2 ? a : d;
            const Word r = step % 4 == 0 ? d : step % 4 == 1 ? c : step % 4 == 2 ? b : a;
            switch (round) {
            case 0:
                w = MD5_FF(w, p, q, r, x[k], s, kT[step]);
                break;
            case 1:
                w = MD5_GG(w, p, q, r, x[k], s, kT[step]);
                break;
            case 2:
                w = MD5_HH(w, p, q, r, x[k], s, kT[step]);
                break;
            default:
                w = MD5_II(w, p, q, r, x[k], s, kT[step]);
                break;
            }
        }
        // Adding the state saved before the block chains the blocks: the next one starts from this
        // sum.
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    return WordToHex(a) + WordToHex(b) + WordToHex(c) + WordToHex(d);
}

std::string md5(std::string_view bytes) {
    std::u16string codes;
    codes.reserve(bytes.size());
    // Through unsigned char first: where char is signed, byte 0xE9 would otherwise widen to 0xFFE9
    // and spill into its neighbour.
    for (char c : bytes)
        codes += static_cast<char16_t>(static_cast<unsigned char>(c));
    return md5(std::u16string_view(codes));
}
