/*
 * Schedules reminders with the notification service and mirrors the pending ones as a JSON list in
 * the preferences. start registers the channel and rebuilds the schedule from that list; sending,
 * cancelling and firing each end in savePending, which rewrites it. The service's pending list is
 * therefore the source while the game runs, and the stored list is the source at start.
 * pendingNotifications is a count copied from the service for display.
 */
#include "services/mobileNotifyMe.h"

#include "core/GamePrefs.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>

namespace relvano {
namespace {

using Clock = std::chrono::system_clock;

// Drops the fraction of a second, so a reminder read back from the store may fire up to a second
// earlier than first planned.
std::int64_t toSeconds(Clock::time_point t) {
    return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
}

Clock::time_point fromSeconds(std::int64_t s) {
    return Clock::time_point(std::chrono::seconds(s));
}

constexpr const char* kTrainArrived = "TRAIN JUST ARRIVED NOW!";
constexpr const char* kTrainWaiting = "TRAIN IS WAITING!";
constexpr const char* kTrainWaitingLong = "TRAIN IS WAITING!!!";

} // namespace

void mobileNotifyMe::describe(eng::Describer& d) {
    d.op("SEND_MOBILE_NOTIFY", &mobileNotifyMe::SEND_MOBILE_NOTIFY);
    d.op("SendNotificationAtAfter1Hour", &mobileNotifyMe::SendNotificationAtAfter1Hour);
    d.op("SendNotificationAtAfter24Hour", &mobileNotifyMe::SendNotificationAtAfter24Hour);
    d.op("CancelAllNotification", &mobileNotifyMe::CancelAllNotification);
    d.field("pendingNotifications", pendingNotifications);
}

void mobileNotifyMe::awake() {
    registerInstance();
}

void mobileNotifyMe::start() {
    // The channel comes before restorePending, because the restored reminders name it and
    // SEND_MOBILE_NOTIFY refuses a channel the service cannot find.
    runtime().notifications().registerChannel(
        {std::string(kChannelId), "Default Channel", "Generic notifications", 4});
    restorePending();
}

void mobileNotifyMe::update() {
    // A reminder the service fired is no longer pending: the stored list follows.
    const std::size_t fired = runtime().notifications().fired().size();
    if (fired == firedSeen_) return;
    // firedSeen_ is how far into the fired list the log has got: with 2 seen and 4 fired, entries
    // 2 and 3 are logged.
    for (std::size_t i = firedSeen_; i < fired; ++i)
        eng::Log::info("reminder shown: " + runtime().notifications().fired()[i].title);
    firedSeen_ = fired;
    savePending();
}

// The checks run before anything is built, so a refused reminder changes neither the schedule nor
// the stored list. An accepted one is saved at once and so outlasts a sudden end of the game.
void mobileNotifyMe::SEND_MOBILE_NOTIFY(const std::string& header, const std::string& msg, int tym,
                                        const std::string& channelId) {
    eng::Notifications& service = runtime().notifications();
    if (tym <= 0 || tym > kMaxHours) {
        eng::Log::warning("mobileNotifyMe.SEND_MOBILE_NOTIFY: refused \"" + header +
                          "\": hours must be from 1 to " + std::to_string(kMaxHours) + ", got " +
                          std::to_string(tym));
        return;
    }
    if (header.empty()) {
        eng::Log::warning("mobileNotifyMe.SEND_MOBILE_NOTIFY: refused a reminder without a title");
        return;
    }
    if (!service.findChannel(channelId)) {
        eng::Log::warning("mobileNotifyMe.SEND_MOBILE_NOTIFY: refused \"" + header + "\": no channel '" +
                          channelId + "'");
        return;
    }
    eng::Notification n;
    n.title = header;
    n.text = msg;
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.channel = channelId;
    n.fireTime = runtime().platform().clock().now() + std::chrono::hours(tym);
    service.schedule(std::move(n));
    savePending();
}

void mobileNotifyMe::SendNotificationAtAfter1Hour() {
    SEND_MOBILE_NOTIFY(kTrainArrived, "Play Relvano before you miss the train!", 1, std::string(kChannelId));
}

// Queues five reminders, at 6, 12, 24, 48 and 96 hours from now, not just one at 24. Each call
// adds a new set; earlier ones stay until CancelAllNotification.
void mobileNotifyMe::SendNotificationAtAfter24Hour() {
    const std::string channel(kChannelId);
    SEND_MOBILE_NOTIFY(kTrainWaiting, "Save you're son before the zombies get him!", 6, channel);
    for (int hours : {12, 24, 48, 96})
        SEND_MOBILE_NOTIFY(kTrainWaitingLong, "Train just arrived! Ride the train and save your son!", hours,
                           channel);
}

void mobileNotifyMe::CancelAllNotification() {
    runtime().notifications().cancelAll();
    // With nothing pending this deletes the stored key, so a later launch has no reminder to bring
    // back.
    savePending();
}

// Rebuilds the service's schedule from the stored list. Damaged or overdue entries are left out
// one by one, and the sound ones are still scheduled.
void mobileNotifyMe::restorePending() {
    eng::Notifications& service = runtime().notifications();
    eng::PrefsStore& prefs = gamePrefs(runtime());
    // The stored list is the truth: what the service held from an earlier scene goes.
    service.cancelAll();
    // Reminders fired before this start are counted as seen, so update does not log them again.
    firedSeen_ = service.fired().size();
    const std::string stored = prefs.getString(kPendingKey);
    pendingNotifications = 0;
    if (stored.empty()) return;
    // With exceptions switched off, broken text yields a discarded value, which is not an array
    // and so takes the branch below.
    const nlohmann::json list = nlohmann::json::parse(stored, nullptr, false);
    if (!list.is_array()) {
        eng::Log::warning("mobileNotifyMe: the stored reminders are unreadable; dropped");
        prefs.deleteKey(kPendingKey);
        return;
    }
    const Clock::time_point now = runtime().platform().clock().now();
    // Nothing the game stores lies further out; a larger moment is a damaged entry.
    const std::int64_t latest = toSeconds(now) + std::int64_t{kMaxHours} * 3600;
    bool dropped = false;
    // Checks presence before type, since reading a missing key from a const JSON object is
    // undefined. The order of the tests below matters too: fire is read as a number after it has
    // proved to be an integer.
    const auto has = [](const nlohmann::json& e, const char* k, bool number) {
        return e.contains(k) && (number ? e[k].is_number_integer() : e[k].is_string());
    };
    for (const nlohmann::json& e : list) {
        if (!e.is_object() || !has(e, "title", false) || !has(e, "text", false) ||
            !has(e, "channel", false) || !has(e, "fire", true) || e["fire"].get<std::int64_t>() < 0 ||
            e["fire"].get<std::int64_t>() > latest) {
            eng::Log::warning("mobileNotifyMe: an unreadable stored reminder; dropped");
            dropped = true;
            continue;
        }
        eng::Notification n;
        n.title = e["title"].get<std::string>();
        n.text = e["text"].get<std::string>();
        n.channel = e["channel"].get<std::string>();
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        n.fireTime = fromSeconds(e["fire"].get<std::int64_t>());
        // A reminder due exactly now counts as passed.
        if (n.fireTime <= now) {
            // Its moment passed while the game was closed: showing it now would be a stale call back.
            eng::Log::info("reminder already due at launch, dropped: " + n.title);
            dropped = true;
            continue;
        }
        service.schedule(std::move(n));
    }
    pendingNotifications = static_cast<int>(service.pending().size());
    // The store is rewritten when an entry was left out, so the same bad or overdue entry is not
    // met again at the next launch.
    if (dropped) savePending();
}

void mobileNotifyMe::savePending() {
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const auto& pending = runtime().notifications().pending();
    pendingNotifications = static_cast<int>(pending.size());
    if (pending.empty()) {
        // An absent key reads back as an empty string, which restorePending takes as no reminders.
        prefs.deleteKey(kPendingKey);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    // The icons are not stored, because restorePending fills in the same two names that
    // SEND_MOBILE_NOTIFY uses.
    for (const eng::Notification& n : pending)
        list.push_back(
            {{"title", n.title}, {"text", n.text}, {"channel", n.channel}, {"fire", toSeconds(n.fireTime)}});
    // A title given at the console may hold bytes that are not UTF-8; they are stored replaced.
    prefs.setString(kPendingKey, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace relvano
