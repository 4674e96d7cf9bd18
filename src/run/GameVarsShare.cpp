// The share panel, the store page of the rate-us prompt: addresses built from the window's
// settings (or the ones the game ships with), every value escaped, opened only as http(s) by the
// platform (a headless run only logs them).
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace relvano {

namespace {

// The settings the share panel reads, with the values the game ships with.
struct ShareSetting {
    // Key handed to Platform::address when the setting is looked up.
    const char* name;
    // Used when that lookup comes back empty.
    const char* fallback;
};
constexpr ShareSetting kAppId{"shareAppId", "0"};
constexpr ShareSetting kAppName{"shareAppName", "Relvano"};
constexpr ShareSetting kCaption{"shareCaption", "The last train to Marluna"};
constexpr ShareSetting kPicture{"sharePicture", "https://relvano.example.org/share.png"};
constexpr ShareSetting kStoreLink{"storePage", "https://relvano.example.org/games"};
constexpr ShareSetting kFeedDialog{"shareFeedDialog", "https://www.facebook.com/dialog/feed"};
constexpr ShareSetting kTweetPage{"shareTweetPage", "https://twitter.com/intent/tweet"};
constexpr ShareSetting kSocialPage{"shareSocialPage", "https://relvano.example.org/community"};

// An empty answer counts as "not set", so a window setting can replace a shipped value but can't
// blank it out.
std::string setting(const eng::Platform& p, const ShareSetting& s) {
    std::string v = p.address(s.name);
    return v.empty() ? std::string(s.fallback) : v;
}

// Appends the pairs in the order given. Values are escaped here but keys go in as written, so a
// key must already be fit for an address. The base may carry a query of its own: "page" gains
// "?a=1&b=2", while "page?x=0" gains "&a=1&b=2".
std::string query(const std::string& base, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out = base;
    char sep = base.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : values) {
        out += sep;
        out += key + "=" + GameVars::escapeForAddress(value);
        sep = '&';
    }
    return out;
}

} // namespace

std::string GameVars::escapeForAddress(std::string_view value) {
    std::string out;
    // Read as unsigned so that bytes from 0x80 up stay positive; a negative char would widen to an
    // int that prints as more than two hex digits.
    for (const unsigned char c : value) {
        // Works on bytes, not characters: a space becomes %20 and a UTF-8 "é" becomes %C3%A9. The
        // ranges are spelled out, so the result does not depend on the locale.
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // Exactly a percent sign, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string GameVars::feedPostAddress() const {
    const eng::Platform& p = runtime().platform();
    // Read once because it serves both as the posted link and as the redirect target.
    const std::string link = setting(p, kStoreLink);
    return query(setting(p, kFeedDialog), {{"app_id", setting(p, kAppId)},
                                           {"link", link},
                                           {"picture", setting(p, kPicture)},
                                           {"name", setting(p, kAppName)},
                                           {"caption", setting(p, kCaption)},
                                           {"description", "I scored " + std::to_string(score) +
                                                               " on the train to Marluna. Can you beat it?"},
                                           {"message", "Zombies on the train!"},
                                           {"redirect_uri", link},
                                           {"display", "touch"}});
}

// The store link is part of the text value, so it is escaped along with the sentence and does not
// add parameters of its own.
std::string GameVars::tweetAddress() const {
    const eng::Platform& p = runtime().platform();
    return query(setting(p, kTweetPage),
                 {{"text", "My high score on the train to Marluna: " + std::to_string(highscore) + " " +
                               setting(p, kStoreLink)}});
}

void GameVars::FacebookPost() {
    runtime().platform().openUrl(feedPostAddress());
}

void GameVars::TwitterPost() {
    runtime().platform().openUrl(tweetAddress());
}

void GameVars::GooglePlusPost() {
    runtime().platform().openUrl(setting(runtime().platform(), kSocialPage));
}

void GameVars::showShareScreen() {
    if (!shareScreen) return;
    show(shareScreen);
    // The panel takes over the credits screen's local x, or 0 when there is no credits screen.
    const float x = creditsScreen ? creditsScreen->transform().localPosition().x : 0.f;
    const eng::Vec3 p = shareScreen->transform().localPosition();
    // Puts the panel at y 460 before the tween brings it to 0, so it slides in from the same
    // height wherever it was left.
    shareScreen->transform().setLocalPosition({p.x, 460.f, p.z});
    kelmoTools::tweenPosition(*shareScreen, 0.72f, x, 0.f, 0.f, "circ", true, true, "shareIn");
}

void GameVars::closeShareScreen() {
    if (!shareScreen) return;
    kelmoTools::tweenPosition(*shareScreen, 0.33f, shareScreen->transform().localPosition().x, 460.f, 0.f,
                              "circ", false, true, "shareOut");
    // Hiding waits for the same 0.33 seconds as the slide out; change both together, or the panel
    // vanishes early or lingers.
    invoke("disableShareScreen", 0.33f);
}

void GameVars::disableShareScreen() {
    hide(shareScreen);
}

void GameVars::gotoAppSite() {
    runtime().platform().openUrl(setting(runtime().platform(), kStoreLink));
    // Records the prompt as answered once the store page has been requested, whatever the player
    // does there. The key is built from the version and the save file name.
    gamePrefs(runtime()).setInt(keyIsRateUs(eng::Platform::version(), saveFileName), 1);
    closeRateUs();
}

} // namespace relvano
