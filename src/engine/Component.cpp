/*
 * Gives a component its way to the scene, runtime and scheduler through the object it is attached
 * to, and handles switching it on and off. Apart from the enabled state, which copes with a
 * missing object, these shortcuts need the component to be attached first.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace eng {

const ClassInfo& Component::classInfo() {
    static const ClassInfo empty{"Component"};
    return empty;
}

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Runtime& Component::runtime() const {
    return object_->scene().runtime();
}
ComponentHandle Component::handle() const {
    return {object_->handle(), const_cast<Component*>(this)};
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Comes before the early return below, so the scene hears of the change even when no hook is
    // due.
    if (object_) object_->scene().refreshRunnable(*this);
    // An inactive object or a component that has not awoken gets no enable or disable call here;
    // only the flag changes.
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    if (enabled)
        scene().enableComponent(*this);
    else
        scene().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::invoke(std::string_view op, float delay) {
    runtime().scheduler.invoke(*this, op, delay);
}

void Component::invokeRepeating(std::string_view op, float firstDelay, float period) {
    runtime().scheduler.invokeRepeating(*this, op, firstDelay, period);
}

void Component::cancelInvoke(std::string_view op) {
    runtime().scheduler.cancel(*this, op);
}
void Component::cancelInvoke() {
    runtime().scheduler.cancelAll(*this);
}
bool Component::isInvoking(std::string_view op) const {
    return runtime().scheduler.isInvoking(*this, op);
}

bool Component::call(std::string_view op) {
    const OpInfo* info = classInfo().findOp(op);
    if (!info) {
        const std::string text = classInfo().name() + " has no operation " + std::string(op);
        Log::warnOnce(text, text);
        return false;
    }
    Value result;
    std::string error;
    // No arguments are passed, so an operation that takes parameters fails here and its message is
    // logged.
    if (!callOp(*info, this, {}, result, error)) {
        Log::warning(classInfo().name() + ": " + error);
        return false;
    }
    return true;
}

} // namespace eng
