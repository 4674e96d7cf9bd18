// The object pool's bookkeeping, checked from outside during soak runs: a stored copy is
// never also out in the scene, nothing is filed twice, and no kind holds more copies than it
// was filled with.
#pragma once

#include <string>

namespace relvano {
class ObjectPool;
}

namespace relvano::app {

// False, with what is wrong, when the pool's lists break one of those rules.
bool auditPool(const ObjectPool& pool, std::string& problem);

} // namespace relvano::app
