#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace eng {
namespace {

constexpr std::size_t kMaxLines = 4096;
// Room every slot of the record starts with; a longer line grows its slot once, for good.
constexpr std::size_t kLineRoom = 96;

struct LogState {
    // lines holds the record; spare the strings no line uses, whose storage the next lines take.
    // Together they always hold kMaxLines strings, so neither vector ever grows.
    std::vector<std::string> lines;
    std::vector<std::string> spare;
    std::set<std::string, std::less<>> warnedKeys;
    bool echo = true;

    LogState() {
        lines.reserve(kMaxLines);
        spare.resize(kMaxLines);
        for (std::string& slot : spare)
            slot.reserve(kLineRoom);
    }

    // A cleared string for the next line, with the storage of a line no longer kept.
    std::string& nextLine() {
        if (lines.size() >= kMaxLines) {
            // The newest half moves to the front, in order; the oldest half, now at the back,
            // hands its strings to spare.
            const auto half = static_cast<std::ptrdiff_t>(kMaxLines / 2);
            std::rotate(lines.begin(), lines.begin() + half, lines.end());
            while (lines.size() > kMaxLines - kMaxLines / 2) {
                spare.push_back(std::move(lines.back()));
                lines.pop_back();
            }
        }
        if (spare.empty()) {
            lines.emplace_back();
        } else {
            lines.push_back(std::move(spare.back()));
            spare.pop_back();
        }
        lines.back().clear();
        return lines.back();
    }

    void echoLine(LogLevel level) const {
        if (!echo) return;
        const std::string& text = lines.back();
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }

    static const char* prefix(LogLevel level) {
        switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        }
        return "";
    }
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    s.nextLine().assign(text);
    s.echoLine(level);
}

void Log::write(LogLevel level, std::initializer_list<std::string_view> parts) {
    LogState& s = state();
    std::string& line = s.nextLine();
    for (std::string_view part : parts)
        line.append(part);
    s.echoLine(level);
}

void Log::setEcho(bool echo) {
    state().echo = echo;
}
bool Log::echo() {
    return state().echo;
}

const std::vector<std::string>& Log::lines() {
    return state().lines;
}

bool Log::contains(std::string_view text) {
    for (const std::string& line : state().lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    LogState& s = state();
    while (!s.lines.empty()) {
        s.spare.push_back(std::move(s.lines.back()));
        s.lines.pop_back();
    }
}

void Log::warnOnce(std::string_view key, std::string_view text) {
    LogState& s = state();
    if (s.warnedKeys.find(key) != s.warnedKeys.end()) return;
    s.warnedKeys.emplace(key);
    warning(text);
}

} // namespace eng
