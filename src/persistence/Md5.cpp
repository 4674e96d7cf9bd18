/*
 * Computes an MD5 digest in one call, with no state kept between calls. md5Digest feeds the full
 * 64-byte blocks to State straight from the input, then one or two padded blocks from a local
 * buffer. The four words in State carry the result from block to block, so the blocks must go in
 * message order. md5Hex only spells the finished digest out.
 */
#include "persistence/Md5.h"

#include <cstddef>

namespace relvano {
namespace {

// T[i] = floor(2^32 * |sin(i + 1)|), written out so no floating-point library decides a digit.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, four per round.
constexpr unsigned kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be 1 to 31, since a shift by 32 is undefined for a 32-bit value; the table's amounts run
// from 4 to 23.
constexpr std::uint32_t rotl(std::uint32_t x, unsigned n) {
    return (x << n) | (x >> (32u - n));
}

// The initial values are the standard's starting state, so each message needs a fresh State.
struct State {
    std::uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;

    // One 64-byte block, its sixteen words read little-endian whatever the machine's byte order.
    void block(const std::uint8_t* p) {
        std::uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = std::uint32_t(p[4 * i]) | std::uint32_t(p[4 * i + 1]) << 8 |
                   std::uint32_t(p[4 * i + 2]) << 16 | std::uint32_t(p[4 * i + 3]) << 24;

        // The rounds work on copies because the old state is added back at the end, which chains
        // each block to those before it.
        std::uint32_t aa = a, bb = b, cc = c, dd = d;
        for (int i = 0; i < 64; ++i) {
            const int round = i / 16;
            std::uint32_t f;
            int k;
            switch (round) {
            case 0:
                // Picks bit by bit: cc where bb is 1, dd where it is 0.
                f = (bb & cc) | (~bb & dd);
                k = i;
                break;
            case 1:
                f = (bb & dd) | (cc & ~dd);
                // The word order differs per round: i = 16 reads word 1 and i = 17 word 6. The
                // factors 5, 3 and 7 are odd, so each round still reads all sixteen words once.
                k = (5 * i + 1) % 16;
                break;
            case 2:
                f = bb ^ cc ^ dd;
                k = (3 * i + 5) % 16;
                break;
            default:
                f = cc ^ (bb | ~dd);
                k = (7 * i) % 16;
                break;
            }
            // Must be computed before the four words move along, as it needs their old values. The
            // unsigned sums wrap at 2^32, as MD5 requires.
            const std::uint32_t rotated = bb + rotl(aa + f + x[k] + kSine[i], kShift[round][i % 4]);
            aa = dd;
            dd = cc;
            cc = bb;
            bb = rotated;
        }
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
};

} // namespace

std::array<std::uint8_t, 16> md5Digest(std::string_view text) {
    State s;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size();

    // 150 bytes give whole = 128 and leave 22 for the tail. Empty text gives 0 for both, so only a
    // padding block is hashed.
    const std::size_t whole = n / 64 * 64;
    for (std::size_t off = 0; off < whole; off += 64)
        s.block(bytes + off);

    // Padding: a 1 bit, zeros up to 56 mod 64, then the bit length as 64 bits little-endian. The tail
    // needs a second block when fewer than 9 bytes are left in the first.
    std::uint8_t tail[128] = {};
    const std::size_t rest = n - whole;
    for (std::size_t i = 0; i < rest; ++i)
        tail[i] = bytes[whole + i];
    tail[rest] = 0x80;
    // With 55 bytes left, the 0x80 byte and the length just fill one block; with 56 the length
    // moves to bytes 120 to 127 of the second.
    const std::size_t tailLen = rest < 56 ? 64 : 128;
    // Widened before multiplying, so the bit count cannot overflow a 32-bit size_t.
    const std::uint64_t bitLen = static_cast<std::uint64_t>(n) * 8u;
    for (int i = 0; i < 8; ++i)
        tail[tailLen - 8 + i] = static_cast<std::uint8_t>(bitLen >> (8 * i));
    s.block(tail);
    if (tailLen == 128) s.block(tail + 64);

    std::array<std::uint8_t, 16> out{};
    const std::uint32_t words[4] = {s.a, s.b, s.c, s.d};
    // The lowest byte of each word goes out first, whatever the machine's byte order.
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i)
            out[4 * w + i] = static_cast<std::uint8_t>(words[w] >> (8 * i));
    return out;
}

std::string md5Hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto digest = md5Digest(text);
    std::string hex(32, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // High half first: the byte 0x4f becomes "4f".
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace relvano
