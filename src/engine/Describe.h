// The table of named operations and fields of a behaviour. Delayed calls, tween completions,
// animation frame triggers, buttons and the console all reach game code through it by name.
#pragma once

#include "engine/Value.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Component;

struct OpInfo {
    std::string name;
    std::vector<Value::Type> params;
    Value::Type result = Value::Type::None;
    // self is the component (nullptr for class-level helpers). Arguments have been checked
    // against params before the call.
    std::function<Value(Component* self, std::span<const Value> args)> call;
};

struct FieldInfo {
    std::string name;
    Value::Type type = Value::Type::None;
    std::function<Value(Component* self)> get;
    std::function<void(Component* self, const Value& v)> set;
    // Read from the machine or the network rather than made by the game (the device's speed, a
    // web answer): left out of the state hash, so a run hashes the same on every machine.
    bool machineFact = false;
};

class ClassInfo final {
public:
    explicit ClassInfo(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const OpInfo* findOp(std::string_view name) const;
    const FieldInfo* findField(std::string_view name) const;
    const std::vector<std::unique_ptr<OpInfo>>& ops() const { return ops_; }
    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }

    void addOp(OpInfo op);
    void addField(FieldInfo field);

private:
    std::string name_;
    std::vector<std::unique_ptr<OpInfo>> ops_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::map<std::string, const OpInfo*, std::less<>> opIndex_;
    std::map<std::string, const FieldInfo*, std::less<>> fieldIndex_;
};

// Converts an argument to the parameter's type; reports false when it does not fit.
bool convertValue(const Value& in, Value::Type want, Value& out);

// Checks and converts the arguments, then calls. On a mismatch, returns false with a message
// ("expects 2 arguments, got 1", "argument 1: expected a number, got a string").
bool callOp(const OpInfo& op, Component* self, std::span<const Value> args, Value& result,
            std::string& error);

// Called by an operation that will not act on what it was given (a negative price, a count out of
// range, an object that was never set up): logs why, and a by-name call through callOp (the console,
// a scenario script) fails with that reason instead of passing as done.
void refuseCall(std::string_view why);

namespace detail {

template <class T> using Bare = std::remove_cvref_t<T>;

template <class T> constexpr Value::Type valueTypeOf() {
    using U = Bare<T>;
    if constexpr (std::is_same_v<U, bool>)
        return Value::Type::Bool;
    else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>)
        return Value::Type::Int;
    else if constexpr (std::is_floating_point_v<U>)
        return Value::Type::Float;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
        return Value::Type::String;
    else if constexpr (std::is_void_v<U>)
        return Value::Type::None;
    else
        static_assert(sizeof(U) == 0, "this type cannot be described");
}

template <class T> decltype(auto) fromValue(const Value& v) {
    using U = Bare<T>;
    if constexpr (std::is_same_v<U, bool>)
        return v.b;
    else if constexpr (std::is_enum_v<U>)
        return static_cast<U>(v.i);
    else if constexpr (std::is_integral_v<U>)
        return static_cast<U>(v.i);
    else if constexpr (std::is_floating_point_v<U>)
        return static_cast<U>(v.f);
    else if constexpr (std::is_same_v<U, std::string_view>)
        return std::string_view(v.s);
    else
        return static_cast<const std::string&>(v.s);
}

template <class T> Value toValue(const T& t) {
    using U = Bare<T>;
    if constexpr (std::is_same_v<U, bool>)
        return Value::of(t);
    else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>)
        return Value::of(static_cast<int>(t));
    else if constexpr (std::is_floating_point_v<U>)
        return Value::of(static_cast<float>(t));
    else
        return Value::of(std::string_view(t));
}

template <class R, class... A> struct Invoker {
    template <class F, std::size_t... I>
    static Value run(F&& f, std::span<const Value> args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            f(fromValue<A>(args[I])...);
            return Value::none();
        } else {
            return toValue(f(fromValue<A>(args[I])...));
        }
    }
};

} // namespace detail

// Filled once per class by its describe(); offsets of fields are taken from the instance the
// table is built with, so every later instance of the class shares the table.
class Describer final {
public:
    Describer(ClassInfo& info, const Component* base) : info_(info), base_(base) {}

    template <class T, class R, class... A> void op(std::string_view name, R (T::*fn)(A...)) {
        OpInfo o;
        o.name = name;
        o.params = {detail::valueTypeOf<A>()...};
        o.result = detail::valueTypeOf<R>();
        o.call = [fn](Component* self, std::span<const Value> args) -> Value {
            T* t = static_cast<T*>(self);
            return detail::Invoker<R, A...>::run(
                [t, fn](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args,
                std::index_sequence_for<A...>{});
        };
        info_.addOp(std::move(o));
    }

    template <class T, class R, class... A> void op(std::string_view name, R (T::*fn)(A...) const) {
        OpInfo o;
        o.name = name;
        o.params = {detail::valueTypeOf<A>()...};
        o.result = detail::valueTypeOf<R>();
        o.call = [fn](Component* self, std::span<const Value> args) -> Value {
            const T* t = static_cast<const T*>(self);
            return detail::Invoker<R, A...>::run(
                [t, fn](auto&&... a) -> R { return (t->*fn)(std::forward<decltype(a)>(a)...); }, args,
                std::index_sequence_for<A...>{});
        };
        info_.addOp(std::move(o));
    }

    // A class-level operation (kelmoTools.randomInt): no instance.
    template <class R, class... A> void op(std::string_view name, R (*fn)(A...)) {
        OpInfo o;
        o.name = name;
        o.params = {detail::valueTypeOf<A>()...};
        o.result = detail::valueTypeOf<R>();
        o.call = [fn](Component*, std::span<const Value> args) -> Value {
            return detail::Invoker<R, A...>::run(
                [fn](auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); }, args,
                std::index_sequence_for<A...>{});
        };
        info_.addOp(std::move(o));
    }

    // A field of the component being described (the reference must be one of its members).
    template <class F> void field(std::string_view name, F& member, bool machineFact = false) {
        const std::ptrdiff_t offset =
            reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(base_);
        FieldInfo f;
        f.name = name;
        f.type = detail::valueTypeOf<F>();
        f.get = [offset](Component* self) -> Value {
            return detail::toValue(*reinterpret_cast<F*>(reinterpret_cast<char*>(self) + offset));
        };
        f.set = [offset](Component* self, const Value& v) {
            *reinterpret_cast<F*>(reinterpret_cast<char*>(self) + offset) = detail::fromValue<F>(v);
        };
        f.machineFact = machineFact;
        info_.addField(std::move(f));
    }
    // A field that holds a fact of the machine or the network (see FieldInfo::machineFact).
    template <class F> void machineField(std::string_view name, F& member) { field(name, member, true); }

    // A class-wide value of a class-level helper or a class-wide switch.
    template <class F> void staticField(std::string_view name, F& global) {
        FieldInfo f;
        f.name = name;
        f.type = detail::valueTypeOf<F>();
        F* p = &global;
        f.get = [p](Component*) -> Value { return detail::toValue(*p); };
        f.set = [p](Component*, const Value& v) { *p = detail::fromValue<F>(v); };
        info_.addField(std::move(f));
    }

private:
    ClassInfo& info_;
    const Component* base_;
};

// Class-level helpers (kelmoTools, SecurePrefs) register a describe function under a class name
// so the console can reach them without an instance.
void registerStaticClass(std::string_view name, void (*describe)(Describer&));
const ClassInfo* findStaticClass(std::string_view name);
// Every class whose table has been built so far, by name (components and class-level helpers).
const ClassInfo* findKnownClass(std::string_view name);
void noteKnownClass(const ClassInfo& info);

// Every component class of the program lists itself (ENG_COMPONENT does it before main) so the
// launch can build all their tables at once: a table built the first time a frame of play asks
// for it (a scheduled call, a message to a passenger) allocates in that frame.
void listComponentClass(std::string_view name, void (*describe)(), bool standalone);
// Builds the table of every listed class that can be made on its own (default-constructible, not
// abstract) from a throwaway instance; the rest keep being built when first asked for. Cheap after
// the first call.
void describeEveryClass();
// The listed classes, in the order they were listed; standalone ones are built by
// describeEveryClass.
struct ListedClass {
    std::string_view name;
    bool standalone = false;
};
std::vector<ListedClass> listedComponentClasses();

template <class T> const ClassInfo& classInfoFor(T& instance, std::string_view name) {
    static const ClassInfo* info = [&] {
        static ClassInfo built{std::string(name)};
        Describer d(built, static_cast<const Component*>(&instance));
        instance.describe(d);
        noteKnownClass(built);
        return &built;
    }();
    return *info;
}

namespace detail {
template <class T> constexpr bool kStandalone = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;
template <class T> void describeClass() {
    if constexpr (kStandalone<T>) {
        const auto instance = std::make_unique<T>();
        instance->T::classInfo();
    }
}
template <class T> bool listClass(std::string_view name) {
    listComponentClass(name, &describeClass<T>, kStandalone<T>);
    return true;
}
} // namespace detail

} // namespace eng

// Placed in every component class: gives it its class name and its table.
#define ENG_COMPONENT(T)                                                                                     \
public:                                                                                                      \
    static constexpr std::string_view kClassName = #T;                                                       \
    const ::eng::ClassInfo& classInfo() override {                                                           \
        return ::eng::classInfoFor<T>(*this, kClassName);                                                    \
    }                                                                                                        \
    static inline const bool engListedClass_ = ::eng::detail::listClass<T>(kClassName);
