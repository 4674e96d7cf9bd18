/*
 * Picks the control a menu key should press by asking Input which controls have a listener and
 * comparing the answer with fixed tables ordered front to back. One route walks a flat priority
 * list per key and takes the first control that listens. The other finds the screen in front by
 * its key button and lists its listening buttons, expanding the two wildcard entries. The focus is
 * stored as a name and checked against a freshly built list on each use, so a focus whose button
 * has gone is not pressed.
 */
#include "engine/sdl/MenuKeys.h"

#include "engine/Input.h"
#include "engine/Settings.h"

#include <algorithm>

namespace eng::sdl {
namespace {

// Front to back: a panel opened over another screen comes before that screen.
constexpr std::string_view kSubmit[] = {
    "adCardSkip",          "conflictKeepNew", "bindCancel",        "controlsClose", "noInternetClose",
    "warnNoSurvivorClose", "popcornClaim",    "popcornClaimItems", "popcornStart",  "likeUsClaim",
    "stageSelectClose",    "optionsClose",    "statsClose",        "creditsClose",  "introSkip",
    "endingContinue",      "resume",          "restart",           "ticketStart",   "start"};
// Screens without an entry here, such as the popcorn ones, "restart" and "start", give "" for
// Back, and the key then keeps its binding.
constexpr std::string_view kBack[] = {
    "adCardSkip",          "conflictKeepOld",  "bindCancel",  "controlsClose", "noInternetClose",
    "warnNoSurvivorClose", "stageSelectClose", "likeUsClose", "optionsClose",  "statsClose",
    "creditsClose",        "ticketClose",      "introSkip",   "resume"};

// Each screen, known by a button only it has, front to back, with its buttons top to bottom.
// "stage*" stands for the stage select's numbered buttons, "bind*" for the controls panel's key
// boxes (two a control, in the controls' order).
struct Screen {
    // The screen counts as showing while this control has a listener.
    std::string_view key;
    std::vector<std::string_view> buttons;
};
// Built once, on the first call. The order matters: frontButtons stops at the first screen whose
// key listens, so a panel must stand before the screens it can cover.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> table = {
        // The rewarded card covers every screen (its button takes the keys even before it may skip).
        {"adCardSkip", {"adCardSkip"}},
        {"conflictKeepOld", {"conflictKeepNew", "conflictKeepOld"}},
        {"bindCancel", {"bindCancel"}},
        {"controlsClose", {"bind*", "controlsReset", "controlsClose"}},
        {"noInternetClose", {"noInternetClose"}},
        {"warnNoSurvivorClose", {"warnNoSurvivorClose"}},
        {"popcornClaim", {"popcornDouble", "popcornClaim"}},
        {"popcornClaimItems", {"popcornDoubleItems", "popcornClaimItems"}},
        {"popcornStart", {"popcornStart"}},
        {"popcornSkip", {"popcornSkip"}},
        {"stageSelectClose", {"stage*", "stageSelectClose"}},
        {"likeUsClose", {"likeUsClaim", "likeUsClose"}},
        {"optionsClose",
         {"likeUs", "webPage", "moreGames", "controls", "reduceFlashing", "stopShaking", "stageSelect",
          "optionsClose"}},
        {"statsClose", {"statsClose"}},
        {"creditsClose", {"creditsClose"}},
        {"introSkip", {"introSkip"}},
        {"ticketClose", {"ticketStart", "ticketSkip", "ticketClose"}},
        {"endingContinue", {"endingContinue"}},
        {"resume", {"resume", "pauseYes", "pauseControls"}},
        {"restart", {"restart", "shop", "popcorn"}},
        {"start", {"start", "shop", "popcorn", "stats", "options"}},
    };
    return table;
}

// The key boxes' controls, as the controls panel names them: "bindFire1", "bindFire2", ...
const std::vector<std::string>& keyBoxes() {
    // Made once from Settings::controls(), so a control added to that list later would not appear
    // here.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const std::string& control : Settings::controls())
            for (int slot = 1; slot <= 2; ++slot) {
                std::string name = "bind" + control;
                // Index 4 is the first letter after "bind". The arithmetic expects a lower-case
                // ASCII letter there: 'f' becomes 'F'.
                name[4] = static_cast<char>(name[4] - 'a' + 'A');
                out.push_back(name + std::to_string(slot));
            }
        return out;
    }();
    return names;
}

// True for "stage12", false for "stage" and "stageSelectClose". The digits-only test is also what
// lets frontButtons hand the rest of the name to std::stoi.
bool isStageButton(std::string_view control) {
    return control.size() > 5 && control.starts_with("stage") &&
           std::all_of(control.begin() + 5, control.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// The result points into the constant tables, so it stays valid whatever happens to the input.
std::string_view menuControlFor(const Input& input, MenuKey key) {
    // Generic because the two tables are arrays of different lengths and so of different types.
    const auto pick = [&](const auto& controls) -> std::string_view {
        for (std::string_view c : controls)
            if (input.hasListener(c)) return c;
        return {};
    };
    return key == MenuKey::Submit ? pick(kSubmit) : pick(kBack);
}

// Returns copies of the names; the list is empty when no known screen is showing.
std::vector<std::string> frontButtons(const Input& input) {
    std::vector<std::string> out;
    for (const Screen& screen : screens()) {
        if (!input.hasListener(screen.key)) continue;
        for (std::string_view b : screen.buttons) {
            if (b == "bind*") {
                for (const std::string& c : keyBoxes())
                    if (input.hasListener(c)) out.push_back(c);
            } else if (b == "stage*") {
                std::vector<std::string> stages;
                for (const std::string& c : input.declaredControls())
                    if (isStageButton(c) && input.hasListener(c)) stages.push_back(c);
                // Sorted by number, not as text, so "stage10" comes after "stage2".
                std::sort(stages.begin(), stages.end(), [](const std::string& a, const std::string& z) {
                    return std::stoi(a.substr(5)) < std::stoi(z.substr(5));
                });
                out.insert(out.end(), stages.begin(), stages.end());
            } else if (input.hasListener(b)) {
                out.emplace_back(b);
            }
        }
        // Screens behind the front one must not add buttons, or the focus could move onto a
        // covered button.
        break;
    }
    return out;
}

bool MenuFocus::move(const Input& input, int step) {
    const std::vector<std::string> buttons = frontButtons(input);
    if (buttons.empty()) return false;
    auto at = std::find(buttons.begin(), buttons.end(), focused_);
    // With no focus yet, or one that no longer shows, a forward step lands on the first button and
    // a backward step on the last.
    if (at == buttons.end()) {
        focused_ = step >= 0 ? buttons.front() : buttons.back();
        return true;
    }
    const auto n = static_cast<long>(buttons.size());
    // Wraps at both ends. Adding n keeps the value from going negative: with 3 buttons, at 0 and
    // step -1, it is (0 - 1 + 3) % 3 = 2.
    const long next = ((at - buttons.begin()) + step % n + n) % n;
    focused_ = buttons[static_cast<std::size_t>(next)];
    return true;
}

// The view refers to focused_, so it holds only until the next move() or submit() changes that
// string.
std::string_view MenuFocus::focused(const Input& input) const {
    if (focused_.empty()) return {};
    const std::vector<std::string> buttons = frontButtons(input);
    return std::find(buttons.begin(), buttons.end(), focused_) != buttons.end() ? std::string_view(focused_)
                                                                                : std::string_view();
}

std::string_view MenuFocus::submit(const Input& input) {
    if (std::string_view f = focused(input); !f.empty()) return f;
    // Forgets a focus that no longer shows; otherwise it would come back by itself when the same
    // button shows again.
    focused_.clear();
    return menuControlFor(input, MenuKey::Submit);
}

} // namespace eng::sdl
