#include "engine/sdl/MenuKeys.h"

#include "engine/Input.h"

namespace eng::sdl {
namespace {

// Front to back: a panel opened over another screen comes before that screen.
constexpr std::string_view kSubmit[] = {"likeUsClaim", "stageSelectClose", "optionsClose", "introSkip", "resume",
                                        "restart",     "ticketStart",      "start"};
constexpr std::string_view kBack[] = {"stageSelectClose", "likeUsClose", "optionsClose", "ticketClose",
                                      "introSkip", "resume"};

} // namespace

std::string_view menuControlFor(const Input& input, MenuKey key) {
    const auto pick = [&](const auto& controls) -> std::string_view {
        for (std::string_view c : controls)
            if (input.hasListener(c)) return c;
        return {};
    };
    return key == MenuKey::Submit ? pick(kSubmit) : pick(kBack);
}

} // namespace eng::sdl
