#include "engine/Log.h"

#include <cstdio>
#include <set>

namespace eng {
namespace {

constexpr std::size_t kMaxLines = 4096;

struct LogState {
    std::vector<std::string> lines;
    std::set<std::string, std::less<>> warnedKeys;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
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

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.emplace_back(text);
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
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
    state().lines.clear();
}

void Log::warnOnce(std::string_view key, std::string_view text) {
    LogState& s = state();
    if (s.warnedKeys.find(key) != s.warnedKeys.end()) return;
    s.warnedKeys.emplace(key);
    warning(text);
}

} // namespace eng
