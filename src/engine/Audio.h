// Sound clips by name, audio sources and the listener volume, over a back end.
#pragma once

namespace eng {

class Audio final {
public:
    float listenerVolume = 1.f;
};

} // namespace eng
