// The bot that plays the game in attract mode and in headless soak runs. It plays as a player
// does, through the named controls only (press, release, tap on the runtime's input), never by
// calling into the game, so whatever it does a player could do too.
#pragma once

namespace eng {
class Runtime;
}

namespace relvano::app {

class Autoplay final {
public:
    // Called once before every frame of the run; the controls it queues reach the game at the
    // start of that frame. For now it holds no controls, so the game runs untouched.
    void update(eng::Runtime& runtime);
};

} // namespace relvano::app
