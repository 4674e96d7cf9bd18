#include "persistence/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
    std::string input;
    const char* hex;
};

TEST(Md5Test, MatchesKnownDigests) {
    const Vector vectors[] = {
        // RFC 1321, appendix A.5.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // "ñandú" as UTF-8 bytes (checked against md5sum).
        {"\xc3\xb1"
         "and\xc3\xba",
         "97e5094e8302a2129151f075165779e2"},
        // Lengths around the padding boundary: 55 still fits the length in the last block, 56 needs
        // one more, 64 is a whole block followed by a padding-only block.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE("input of " + std::to_string(v.input.size()) + " bytes");
        EXPECT_EQ(relvano::md5Hex(v.input), v.hex);
    }
}

TEST(Md5Test, DigestBytesAreInHexOrder) {
    const auto digest = relvano::md5Digest("abc");
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}

} // namespace
