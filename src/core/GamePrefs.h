// The one door from game code to the player's stored progress. Every stored key goes through
// here, so wrapping the store (the tamper-evident layer, a per-profile store) is a change in
// this one function.
#pragma once

#include "engine/Prefs.h"

namespace eng {
class Runtime;
}

namespace relvano {

eng::PrefsStore& gamePrefs(eng::Runtime& runtime);

} // namespace relvano
