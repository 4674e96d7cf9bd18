/*
 * Hands back the runtime's own prefs store by reference, unwrapped.
 */
#include "core/GamePrefs.h"

#include "engine/Runtime.h"

namespace relvano {

eng::PrefsStore& gamePrefs(eng::Runtime& runtime) {
    return runtime.prefs();
}

} // namespace relvano
