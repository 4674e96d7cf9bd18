// The reminders that call the player back while the 7 PM train is awaited at Calamba: six of them,
// scheduled on the first arrival there (1 to 96 hours later, on the platform's clock), cancelled
// when the player boards the old train. The device's notification service fires them; the ones
// still pending are kept in the preferences too, because on the desktop nothing outlives the
// game: a later launch schedules them again (dropping, with a log line, those already due) and
// boarding in that launch still cancels them.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace relvano {

class mobileNotifyMe final : public eng::Component, public eng::Instance<mobileNotifyMe> {
    ENG_COMPONENT(mobileNotifyMe)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void update() override;

    // One reminder `tym` hours from now on channel `channelId`. Refused, with a log line: hours
    // not from 1 to kMaxHours, an empty title, a channel never registered.
    void SEND_MOBILE_NOTIFY(const std::string& header, const std::string& msg, int tym,
                            const std::string& channelId);
    void SendNotificationAtAfter1Hour();
    void SendNotificationAtAfter24Hour();
    void CancelAllNotification();

    // Reminders scheduled and not yet fired or cancelled (kept up to date for the console).
    int pendingNotifications = 0;

    static constexpr std::string_view kChannelId = "channel_id";
    // A year: further out than any reminder the game sends, and far inside the clock's range.
    static constexpr int kMaxHours = 24 * 365;
    // The device-wide store of pending reminders (the device's service is one for every save slot).
    static constexpr std::string_view kPendingKey = "pendingReminders";

private:
    void restorePending();
    void savePending();

    std::size_t firedSeen_ = 0;
};

} // namespace relvano
