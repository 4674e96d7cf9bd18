// The MD5 message digest (RFC 1321) that the secure preferences use to notice hand-edited values.
// MD5 is long broken as a cryptographic hash; here it only has to catch a casual edit of a save file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace relvano {

// The 16-byte digest of the bytes of text (a std::string holds UTF-8, so no conversion happens).
std::array<std::uint8_t, 16> md5Digest(std::string_view text);

// The digest as 32 lowercase hexadecimal digits, two per byte in digest order.
std::string md5Hex(std::string_view text);

} // namespace relvano
