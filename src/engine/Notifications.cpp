/*
 * Keeps reminders sorted by fire time and shows the due ones when fireDue is called with the
 * current time. Each due reminder moves from pending_ through the virtual show into fired_,
 * whether or not show managed to display it. The base show only logs; the desktop one starts an
 * external program and leaves a detached thread to wait for its exit, so the caller is not held
 * up.
 */
#include "engine/Notifications.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

// POSIX leaves this declaration to the program; it passes our own environment on to the child.
extern char** environ;

namespace eng {

void Notifications::registerChannel(NotificationChannel channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = std::move(channel);
    else
        channels_.push_back(std::move(channel));
}

const NotificationChannel* Notifications::findChannel(const std::string& id) const {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == id; });
    // Points into channels_, so a later registerChannel can overwrite the channel or leave the
    // pointer dangling.
    return it == channels_.end() ? nullptr : &*it;
}

void Notifications::schedule(Notification n) {
    // Kept in fire-time order (ties in scheduling order), so the due ones are always in front.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), n.fireTime,
                               [](auto t, const Notification& p) { return t < p.fireTime; });
    pending_.insert(at, std::move(n));
}

void Notifications::cancelAll() {
    pending_.clear();
}

std::size_t Notifications::fireDue(std::chrono::system_clock::time_point now) {
    std::size_t count = 0;
    while (!pending_.empty() && pending_.front().fireTime <= now) {
        // Taken off the list before show runs, so an override that schedules or cancels reminders
        // cannot disturb the one being shown.
        Notification n = std::move(pending_.front());
        pending_.erase(pending_.begin());
        show(n);
        fired_.push_back(std::move(n));
        ++count;
    }
    return count;
}

void Notifications::show(const Notification& n) {
    Log::info("notification (not shown here): " + n.title + " - " + n.text);
}

DesktopNotifications::DesktopNotifications(std::string program, std::string icon)
    : program_(std::move(program)), icon_(std::move(icon)) {}

std::vector<std::string> DesktopNotifications::arguments(const Notification& n) const {
    std::vector<std::string> args{program_, "--app-name=Relvano"};
    if (!icon_.empty()) args.push_back("--icon=" + icon_);
    // "--" ends the options: a title that starts with '-' is still a title.
    args.push_back("--");
    args.push_back(n.title);
    args.push_back(n.text);
    return args;
}

void DesktopNotifications::show(const Notification& n) {
    // argv holds pointers into these strings, so args must stay alive and unchanged until the
    // spawn call returns.
    std::vector<std::string> args = arguments(n);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so the text comes from rc and not from
        // errno.
        Log::warning("could not show the reminder \"" + n.title + "\": " + program_ + ": " +
                     std::strerror(rc));
        return;
    }
    try {
        // Reaped whenever the tool exits, without process-wide SIGCHLD handling.
        std::thread([pid] {
            // A signal can interrupt the wait, so EINTR retries; any other failure ends the
            // thread.
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        Log::warning(std::string("could not watch the notification tool: ") + e.what());
    }
}

} // namespace eng
