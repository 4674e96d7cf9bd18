// What a zombie reads of a passenger it touches, on every step of the overlap: whether the
// player has saved it. The passenger's component derives from it, so the zombies read the flag
// through a typed pointer without knowing the passenger's class.
#pragma once

namespace relvano {

class SavedPassenger {
public:
    bool isGeted = false; // saved by the player (zombies leave a saved passenger alone)

protected:
    SavedPassenger() = default;
    SavedPassenger(const SavedPassenger&) = default;
    SavedPassenger& operator=(const SavedPassenger&) = default;
    ~SavedPassenger() = default;
};

} // namespace relvano
