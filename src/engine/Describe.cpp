/*
 * Looks up described operations and fields, runs operations with checked arguments, and keeps the
 * program-wide registry of class tables. A call through callOp matches or converts its arguments,
 * runs the operation, then asks finishCall whether refuseCall was used meanwhile. The refusal and
 * the registry are shared by the whole process. Component classes are listed first, and their
 * tables are built later by describeEveryClass or on first use.
 */
#include "engine/Describe.h"

#include "engine/Log.h"

#include <cmath>

namespace eng {

const OpInfo* ClassInfo::findOp(std::string_view name) const {
    auto it = opIndex_.find(name);
    return it == opIndex_.end() ? nullptr : it->second;
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : it->second;
}

void ClassInfo::addOp(OpInfo op) {
    // The first description of a name stays; a later one is logged and dropped.
    if (opIndex_.count(op.name) != 0) {
        Log::warning("operation described twice: " + name_ + "." + op.name);
        return;
    }
    // Each entry has its own allocation, so the pointers in the index stay valid when the vector
    // grows.
    ops_.push_back(std::make_unique<OpInfo>(std::move(op)));
    opIndex_.emplace(ops_.back()->name, ops_.back().get());
}

void ClassInfo::addField(FieldInfo field) {
    if (fieldIndex_.count(field.name) != 0) {
        Log::warning("field described twice: " + name_ + "." + field.name);
        return;
    }
    fields_.push_back(std::make_unique<FieldInfo>(std::move(field)));
    fieldIndex_.emplace(fields_.back()->name, fields_.back().get());
}

// Only numbers convert, between Int and Float; Bool and String must match exactly. On false, out
// is left untouched.
bool convertValue(const Value& in, Value::Type want, Value& out) {
    switch (want) {
    case Value::Type::None:
        return false;
    case Value::Type::Bool:
        if (in.type == Value::Type::Bool) {
            out = in;
            return true;
        }
        return false;
    case Value::Type::Int:
        if (in.type == Value::Type::Int) {
            out = in;
            return true;
        }
        // Only whole floats pass: 3.0 becomes 3, while 3.5 is refused. The bound keeps the cast
        // within int range, and NaN fails the floor comparison.
        if (in.type == Value::Type::Float && std::floor(in.f) == in.f && std::fabs(in.f) < 2.1e9f) {
            out = Value::of(static_cast<int>(in.f));
            return true;
        }
        return false;
    case Value::Type::Float:
        if (in.type == Value::Type::Float) {
            out = in;
            return true;
        }
        if (in.type == Value::Type::Int) {
            out = Value::of(static_cast<float>(in.i));
            return true;
        }
        return false;
    case Value::Type::String:
        if (in.type == Value::Type::String) {
            out = in;
            return true;
        }
        return false;
    }
    return false;
}

namespace {
// Carries a refusal from inside an operation back to the callOp that ran it, since the operation's
// own return value cannot.
std::string gRefusal;
bool gRefused = false;
} // namespace

void refuseCall(std::string_view why) {
    Log::warning(why);
    gRefusal = std::string(why);
    gRefused = true;
}

namespace {
bool finishCall(std::string& error) {
    if (!gRefused) return true;
    gRefused = false;
    error = std::move(gRefusal);
    gRefusal.clear();
    return false;
}
} // namespace

bool callOp(const OpInfo& op, Component* self, std::span<const Value> args, Value& result,
            std::string& error) {
    // An operation called directly may have left a refusal behind; without this reset it would
    // fail the next call by name.
    gRefused = false;
    if (args.size() != op.params.size()) {
        error = op.name + " expects " + std::to_string(op.params.size()) + " argument" +
                (op.params.size() == 1 ? "" : "s") + ", got " + std::to_string(args.size());
        return false;
    }
    // Arguments of the types asked for are handed over as they are: copying a text argument would
    // allocate in the frame that sends it.
    bool asGiven = true;
    for (std::size_t i = 0; i < args.size(); ++i)
        asGiven = asGiven && args[i].type == op.params[i];
    if (asGiven) {
        // result is written before the refusal is checked, so it may be set even when the call
        // returns false.
        result = op.call(self, args);
        return finishCall(error);
    }
    Value converted[8];
    // The limit of eight applies only when something needs converting; arguments of the exact
    // types never reach this array.
    if (args.size() > std::size(converted)) {
        error = op.name + ": too many arguments";
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!convertValue(args[i], op.params[i], converted[i])) {
            error = op.name + ": argument " + std::to_string(i + 1) + ": expected " + typeName(op.params[i]) +
                    ", got " + typeName(args[i].type);
            return false;
        }
    }
    result = op.call(self, std::span<const Value>(converted, args.size()));
    return finishCall(error);
}

namespace {

struct Listed {
    ListedClass entry;
    void (*describe)();
};

// statics owns the tables of class-level helpers, while known only points at tables, which must
// therefore outlive it.
struct Registry {
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> statics;
    std::map<std::string, const ClassInfo*, std::less<>> known;
    std::vector<Listed> listed;
    bool everyClassDescribed = false;
};

Registry& registry() {
    // Built on first use, because component classes list themselves during static initialisation,
    // when a plain global might not exist yet.
    static Registry r;
    return r;
}

} // namespace

void registerStaticClass(std::string_view name, void (*describe)(Describer&)) {
    Registry& r = registry();
    if (r.statics.find(name) != r.statics.end()) return;
    auto info = std::make_unique<ClassInfo>(std::string(name));
    // There is no instance to measure offsets from, so a class-level helper describes its values
    // with staticField, not field.
    Describer d(*info, nullptr);
    describe(d);
    // The noted address stays good after the move below, which hands over the pointer and not the
    // table.
    noteKnownClass(*info);
    r.statics.emplace(std::string(name), std::move(info));
}

const ClassInfo* findStaticClass(std::string_view name) {
    Registry& r = registry();
    auto it = r.statics.find(name);
    return it == r.statics.end() ? nullptr : it->second.get();
}

const ClassInfo* findKnownClass(std::string_view name) {
    Registry& r = registry();
    auto it = r.known.find(name);
    return it == r.known.end() ? nullptr : it->second;
}

void noteKnownClass(const ClassInfo& info) {
    // emplace keeps an existing entry, so the first table noted under a name remains the one
    // found.
    registry().known.emplace(info.name(), &info);
}

void listComponentClass(std::string_view name, void (*describe)(), bool standalone) {
    registry().listed.push_back({{name, standalone}, describe});
}

void describeEveryClass() {
    Registry& r = registry();
    if (r.everyClassDescribed) return;
    // Set before the loop, so a call made while describing returns at once instead of starting
    // over.
    r.everyClassDescribed = true;
    // By index: describing cannot list a class (that happens before main), but stay safe.
    for (std::size_t i = 0; i < r.listed.size(); ++i)
        r.listed[i].describe();
}

std::vector<ListedClass> listedComponentClasses() {
    std::vector<ListedClass> classes;
    for (const Listed& c : registry().listed)
        classes.push_back(c.entry);
    return classes;
}

} // namespace eng
