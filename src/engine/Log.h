// Plain diagnostic lines for the whole game. Nothing in the game depends on them; tests and
// scenario scripts read the recorded lines back ("expect log"), and a run echoes them on stderr.
#pragma once

#include <initializer_list>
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
    // One line made of parts, joined in the record's own storage: a line written in a frame of
    // play this way (Log::info({"picked up ", name})) allocates nothing once the record is set up.
    static void info(std::initializer_list<std::string_view> parts) { write(LogLevel::Info, parts); }
    static void warning(std::initializer_list<std::string_view> parts) { write(LogLevel::Warning, parts); }
    static void write(LogLevel level, std::initializer_list<std::string_view> parts);

    // Echo to standard error (on by default; tests and quiet runs turn it off).
    static void setEcho(bool echo);
    static bool echo();
    // Lines written since the last clear, oldest first. The record is bounded so a long soak
    // cannot grow it without end: when it is full the oldest half drops off. Its storage is set
    // up with the first line and reused after that (a dropped or cleared line's string holds the
    // next one), so writing a line allocates only when it is longer than any its slot held.
    static const std::vector<std::string>& lines();
    static bool contains(std::string_view text);
    static void clear();

    // Warn only the first time a key is seen (a missing clip, a missing art id).
    static void warnOnce(std::string_view key, std::string_view text);
};

} // namespace eng
