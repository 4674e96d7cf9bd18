// Outside text as it may go into the log or a message: control characters written as \xNN, so a
// newline in an address or a file cannot forge a line of its own.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace eng {

inline std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\x%02x", u);
            out += esc;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace eng
