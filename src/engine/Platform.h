// Facts about the machine the game runs on (version, device, memory, processors, network), the local
// date and time through a clock tests can fix, and opening a web address in the player's browser.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to, so date-dependent rules can be tested on any date.
class FixedClock final : public Clock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point t) : time_(t) {}
    std::chrono::system_clock::time_point now() const override { return time_; }
    void set(std::chrono::system_clock::time_point t) { time_ = t; }
    void advance(std::chrono::seconds s) { time_ += s; }

private:
    std::chrono::system_clock::time_point time_;
};

// The local calendar fields of one moment.
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;  // 0-23
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4; // 0 = Sunday ... 6 = Saturday
};

class Platform {
public:
    Platform();
    virtual ~Platform() = default;

    static std::string version();     // the application version the build was made with
    static std::string deviceModel(); // "Linux x86_64"
    static int systemMemoryMB();      // 0 when unknown
    static int processorCount();      // at least 1

    // True when some interface other than loopback is up and has an address. Looks only at the local
    // interfaces, so it never waits on the network; it cannot tell whether the internet is beyond.
    virtual bool isNetworkReachable() const;

    // What the game is told about the network: the machine's answer (the window), or a fixed one,
    // so a headless run's result does not depend on the machine it runs on (reachable) and
    // --offline can play the game without a network (unreachable).
    enum class Reachability { Check, Reachable, Unreachable };
    void setReachability(Reachability r) { reachability_ = r; }
    Reachability reachability() const { return reachability_; }
    bool reachable() const {
        return reachability_ == Reachability::Check ? isNetworkReachable()
                                                    : reachability_ == Reachability::Reachable;
    }

    const Clock& clock() const { return *clock_; }
    // Null goes back to the system clock.
    void setClock(std::shared_ptr<const Clock> clock);

    // Local date and time of clock().now(). localNow() reads all fields of one moment at once; the
    // single-field helpers each read the clock again.
    LocalDateTime localNow() const;
    int year() const { return localNow().year; }
    int month() const { return localNow().month; }
    int day() const { return localNow().day; }
    int hour() const { return localNow().hour; }
    int minute() const { return localNow().minute; }
    int second() const { return localNow().second; }
    int dayOfWeek() const { return localNow().dayOfWeek; }
    std::int64_t secondsSinceEpoch() const;

    // Opens an http:// or https:// address (scheme in any case; no spaces or control characters) in
    // the desktop's browser and returns true once the opener has started. Anything else is refused:
    // false, and a logged "refused to open address: ..." line.
    bool openUrl(std::string_view url);
    static bool isOpenableUrl(std::string_view url);
    // A run without a window (tests, soak runs) only logs the addresses it would open.
    void setOpenerLogsOnly(bool logsOnly) { openerLogsOnly_ = logsOnly; }

    // Addresses the player's settings name ("socialPage", "webPage", "storePage"); "" for one
    // they leave to the game.
    void setAddress(std::string_view setting, std::string address);
    std::string address(std::string_view setting) const;

protected:
    // Starts `xdg-open url` directly from an argument list, never through a shell, without waiting
    // for it. A detached thread waits on that one child, so it is reaped whenever the opener exits and
    // no process-wide SIGCHLD handling is needed. Tests override this to record instead.
    virtual bool launchOpener(const std::string& url);

private:
    std::shared_ptr<const Clock> clock_;
    std::map<std::string, std::string, std::less<>> addresses_;
    bool openerLogsOnly_ = false;
    Reachability reachability_ = Reachability::Check;
};

} // namespace eng
