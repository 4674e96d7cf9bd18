#include "app/Autoplay.h"

#include "engine/Runtime.h"

namespace relvano::app {

void Autoplay::update(eng::Runtime& /*runtime*/) {}

} // namespace relvano::app
