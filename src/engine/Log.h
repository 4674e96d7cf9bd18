// Plain diagnostic lines for the whole game. Nothing in the game depends on them; tests and
// scenario scripts read the recorded lines back ("expect log"), and a run echoes them on stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log final {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Echo to standard error (on by default; tests and quiet runs turn it off).
    static void setEcho(bool echo);
    static bool echo();
    // Lines written since the last clear, oldest first. The record is bounded so a long soak
    // cannot grow it without end; the oldest lines drop off first.
    static const std::vector<std::string>& lines();
    static bool contains(std::string_view text);
    static void clear();

    // Warn only the first time a key is seen (a missing clip, a missing art id).
    static void warnOnce(std::string_view key, std::string_view text);
};

} // namespace eng
