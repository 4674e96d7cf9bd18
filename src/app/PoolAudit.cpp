/*
 * Checks the pool's stored copies kind by kind and stops at the first broken rule, describing it
 * in problem. It changes nothing in the pool, and problem is left as it was when the audit passes.
 */
#include "app/PoolAudit.h"

#include "core/ObjectPool.h"
#include "engine/SceneObject.h"

#include <unordered_set>

namespace relvano::app {

bool auditPool(const ObjectPool& pool, std::string& problem) {
    // Shared by all kinds, so a copy filed under two different kinds is caught as well as one
    // filed twice under the same kind.
    std::unordered_set<const eng::SceneObject*> seen;
    for (std::size_t kind = 0; kind < pool.pooledObjects.size(); ++kind) {
        const ObjectPool::Stored& list = pool.pooledObjects[kind];
        const std::string& name = kind < pool.objectTemplates.size() ? pool.objectTemplates[kind] : "?";
        const int buffer =
            kind < pool.amountToBuffer.size() ? pool.amountToBuffer[kind] : pool.defaultBufferAmount;
        // A full list is fine: with a buffer of 5, five copies pass and a sixth fails.
        if (static_cast<int>(list.size()) > buffer) {
            problem = "pool kind " + name + " holds " + std::to_string(list.size()) +
                      " copies, more than its " + std::to_string(buffer);
            return false;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const eng::SceneObject* o = list.at(i);
            if (!seen.insert(o).second) {
                problem = "pool kind " + name + ": a copy is filed twice (handed back twice)";
                return false;
            }
            if (o->activeSelf()) {
                problem = "pool kind " + name + ": a stored copy is also out in the scene";
                return false;
            }
            // The name ties a copy to its kind, so one returned to the wrong list shows up here.
            if (o->name() != name) {
                problem = "pool kind " + name + ": holds a copy named " + o->name();
                return false;
            }
        }
    }
    return true;
}

} // namespace relvano::app
