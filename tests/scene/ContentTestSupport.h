// Content messages read "data/pool.json:12:19: field kinds[3].buffer: reason"; the table tests
// name the file and the field, so they compare the message without its line and column (which
// the reader's own tests pin) once they have checked that both are there.
#pragma once

#include <regex>
#include <string>

namespace relvano::content_test {

inline std::string withoutPlace(const std::string& message) {
    static const std::regex place(R"(^([^:]+):[0-9]+:[0-9]+: (field )?)");
    return std::regex_replace(message, place, "$1: ", std::regex_constants::format_first_only);
}

} // namespace relvano::content_test
