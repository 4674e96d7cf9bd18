// Local reminder notifications: channels, reminders scheduled for a moment on the platform's
// clock, and cancelling them all. A phone's system holds scheduled reminders and fires them even
// while the game is closed; on the desktop nothing outlives the process, so this service holds
// them and fires each one once when the runtime sees it due (the game keeps its own copy in the
// preferences to carry them across launches). This base records what it would show and shows
// nothing (headless runs, tests); DesktopNotifications shows them through notify-send.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // 0 none ... 4 high
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
    std::chrono::system_clock::time_point fireTime;
};

class Notifications {
public:
    Notifications() = default;
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;
    virtual ~Notifications() = default;

    // Registering a channel again replaces it (the same id).
    void registerChannel(NotificationChannel channel);
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const NotificationChannel* findChannel(const std::string& id) const;

    void schedule(Notification n);
    void cancelAll();
    const std::vector<Notification>& pending() const { return pending_; }
    bool hasPending() const { return !pending_.empty(); }

    // Fires, in fire-time order, every pending reminder due at `now`; each leaves the pending list
    // as it fires, so it fires once. Returns how many fired.
    std::size_t fireDue(std::chrono::system_clock::time_point now);
    // Every reminder fired so far (this process), oldest first.
    const std::vector<Notification>& fired() const { return fired_; }

protected:
    // Shows one reminder. The base shows nothing: a run without a desktop only records it.
    virtual void show(const Notification& n);

private:
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> pending_;
    std::vector<Notification> fired_;
};

// Shows each reminder as a desktop notification by starting `notify-send` (libnotify's tool)
// directly from an argument list, never through a shell, so a title or a text is only ever text.
// The tool is optional: when it cannot be started, the reminder is logged and the game goes on.
class DesktopNotifications final : public Notifications {
public:
    // `program` is looked up on PATH; `icon` is a file or an icon-theme name ("" for none).
    explicit DesktopNotifications(std::string program = "notify-send", std::string icon = {});

    // The argument list the tool is started with for one reminder.
    std::vector<std::string> arguments(const Notification& n) const;

protected:
    void show(const Notification& n) override;

private:
    std::string program_;
    std::string icon_;
};

} // namespace eng
