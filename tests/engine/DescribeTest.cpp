/*
 * Checks that members of a component class, and free functions grouped under a class name, can be
 * reached by name. Each describe function hands names and members to a Describer; the tests then
 * look up the ClassInfo and go through findField, findOp, callOp or sendMessage. Tests that need a
 * scene build their own Runtime, so objects do not carry over from one to the next. The log is
 * reached without a Runtime, so a test that turns its echo off turns it on again at the end.
 */
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace {

class Counter final : public eng::Component {
    ENG_COMPONENT(Counter)
public:
    // field() is handed a member of the instance being described, yet the tests read and write
    // other instances through the same table, so a name must lead to the matching member of
    // whichever object is passed later.
    void describe(eng::Describer& d) override {
        d.op("bump", &Counter::bump);
        d.op("add", &Counter::add);
        d.op("label", &Counter::label);
        d.op("twice", &Counter::twice);
        d.field("count", count);
        d.field("speed", speed);
        d.field("armed", armed);
        d.field("name", name);
    }
    void bump() { ++count; }
    void add(int n, bool also) { count += also ? n * 2 : n; }
    void label(const std::string& s) { name = s; }
    float twice(float f) const { return f * 2.f; }

    int count = 0;
    float speed = 1.23f;
    bool armed = false;
    std::string name;
};

TEST(DescribeTest, FieldsAreReachedByNameOnEveryInstance) {
    eng::Runtime rt;
    auto& a = rt.scene().createObject("a").addComponent<Counter>();
    auto& b = rt.scene().createObject("b").addComponent<Counter>();
    const eng::ClassInfo& info = b.classInfo();
    EXPECT_EQ(info.name(), "Counter");
    const eng::FieldInfo* count = info.findField("count");
    ASSERT_NE(count, nullptr);
    // The instance is passed with each access: writing 7 through b must leave a at 0, although
    // both share one class.
    count->set(&b, eng::Value::of(7));
    EXPECT_EQ(b.count, 7);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(info.findField("speed")->get(&a).toString(), "1.23");
    EXPECT_EQ(info.findField("armed")->get(&a).toString(), "false");
    EXPECT_EQ(info.findField("missing"), nullptr);
}

TEST(DescribeTest, OperationsCheckAndConvertTheirArguments) {
    eng::Runtime rt;
    auto& c = rt.scene().createObject("a").addComponent<Counter>();
    const eng::ClassInfo& info = c.classInfo();
    eng::Value result;
    std::string error;

    // The float 3 is whole, so it converts to the int parameter; with the flag true, add() doubles
    // it and count goes from 0 to 6.
    const eng::Value addArgs[] = {eng::Value::of(3.f), eng::Value::of(true)};
    ASSERT_TRUE(eng::callOp(*info.findOp("add"), &c, addArgs, result, error)) << error;
    EXPECT_EQ(c.count, 6);

    const eng::Value tooFew[] = {eng::Value::of(3)};
    EXPECT_FALSE(eng::callOp(*info.findOp("add"), &c, tooFew, result, error));
    EXPECT_NE(error.find("expects 2 arguments"), std::string::npos);

    // The error counts arguments from one, so the string in the first place is reported as
    // argument 1.
    const eng::Value wrongType[] = {eng::Value::of("x"), eng::Value::of(true)};
    EXPECT_FALSE(eng::callOp(*info.findOp("add"), &c, wrongType, result, error));
    EXPECT_NE(error.find("argument 1"), std::string::npos);

    // Unlike 3.f above, 2.5 would lose its fraction as an int, so the call is refused rather than
    // rounded.
    const eng::Value half[] = {eng::Value::of(2.5f), eng::Value::of(true)};
    EXPECT_FALSE(eng::callOp(*info.findOp("add"), &c, half, result, error)) << "2.5 is not an integer";

    // The other direction: an int is accepted for a float parameter, and the float result 4 prints
    // without a decimal part.
    const eng::Value f[] = {eng::Value::of(2)};
    ASSERT_TRUE(eng::callOp(*info.findOp("twice"), &c, f, result, error));
    EXPECT_EQ(result.toString(), "4");
}

TEST(DescribeTest, SendMessageCallsEveryComponentThatHasTheOperation) {
    eng::Runtime rt;
    auto& o = rt.scene().createObject("a");
    auto& first = o.addComponent<Counter>();
    auto& second = o.addComponent<Counter>();
    EXPECT_EQ(o.sendMessage("bump"), 2);
    EXPECT_EQ(first.count + second.count, 2);
    eng::Log::setEcho(false);
    // Emptied first, so that the name found below can only come from the send that follows.
    eng::Log::clear();
    EXPECT_EQ(o.sendMessage("noSuchOp"), 0);
    EXPECT_TRUE(eng::Log::contains("noSuchOp"));
    eng::Log::setEcho(true);
}

// Adds another counter to its own object when bumped, the first time only.
class Grower final : public eng::Component {
    ENG_COMPONENT(Grower)
public:
    void describe(eng::Describer& d) override { d.op("bump", &Grower::bump); }
    void bump() {
        ++count;
        if (!grown) {
            // Set before the add, so a further bump finds the flag up and the object gains one
            // counter in all.
            grown = true;
            gameObject().addComponent<Counter>();
        }
    }
    int count = 0;
    bool grown = false;
};

// A route kept by the sender reaches the same components a lookup would, through the changes
// that make it stale: a component added between sends, one added by a receiver during the send,
// more receivers than the route holds, and another object sent the same message.
TEST(DescribeTest, SendMessageThroughARouteReachesWhatALookupWould) {
    eng::Runtime rt;
    auto& o = rt.scene().createObject("a");
    auto& first = o.addComponent<Counter>();
    o.addComponent<Grower>();
    eng::MessageRoute route;
    // Three receivers: the first counter, the grower, and the counter the grower adds while the
    // send is still running.
    EXPECT_EQ(o.sendMessage("bump", route), 3);
    const auto& parts = o.components();
    ASSERT_EQ(parts.size(), 3u) << "the grower added a counter";
    // The cast is unchecked: index 1 holds the Grower, so only the indexes of counters, such as 2,
    // may be passed.
    auto counter = [&](std::size_t i) { return static_cast<Counter*>(parts[i].get())->count; };
    EXPECT_EQ(counter(2), 1) << "a component added during the send takes it too";
    // Still three, since the grower adds nothing the second time; the route filled by the first
    // send must now include the late counter.
    EXPECT_EQ(o.sendMessage("bump", route), 3);
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(counter(2), 2);

    for (int i = 0; i < 3; ++i)
        o.addComponent<Counter>();
    // The three receivers from before plus three new counters make six, and the first counter
    // takes its third bump.
    EXPECT_EQ(o.sendMessage("bump", route), 6) << "more receivers than a route holds";
    EXPECT_EQ(first.count, 3);

    auto& other = rt.scene().createObject("b");
    auto& lone = other.addComponent<Counter>();
    // The route last served object a. Had its old receivers been used, the first counter would
    // have moved on from 3.
    EXPECT_EQ(other.sendMessage("bump", route), 1);
    EXPECT_EQ(lone.count, 1);
    EXPECT_EQ(first.count, 3);

    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::MessageRoute nowhere;
    EXPECT_EQ(other.sendMessage("noSuchOp", nowhere), 0);
    // Sent twice with one route, so that a route which found no receiver also gives 0 when it is
    // used again.
    EXPECT_EQ(other.sendMessage("noSuchOp", nowhere), 0);
    EXPECT_TRUE(eng::Log::contains("noSuchOp"));
    eng::Log::setEcho(true);
}

int gHelperCalls = 0;
int helperAdd(int a, int b) {
    // The comma expression counts the call and yields 0, so the sum is unchanged: 2 + 3 + 0 = 5.
    return a + b + (++gHelperCalls, 0);
}
void describeHelper(eng::Describer& d) {
    d.op("add", &helperAdd);
}

TEST(DescribeTest, ClassLevelHelpersAreReachableWithoutAnInstance) {
    eng::registerStaticClass("Helper", &describeHelper);
    const eng::ClassInfo* info = eng::findStaticClass("Helper");
    ASSERT_NE(info, nullptr);
    eng::Value result;
    std::string error;
    const eng::Value args[] = {eng::Value::of(2), eng::Value::of(3)};
    // A null instance is enough here because helperAdd is a free function and needs no object.
    ASSERT_TRUE(eng::callOp(*info->findOp("add"), nullptr, args, result, error));
    EXPECT_EQ(result.i, 5);
}

TEST(DescribeTest, NumbersPrintLikeTheConsole) {
    struct Case {
        // The cases cover whole numbers without a decimal point, a negative fraction, a small
        // fraction, and a million written out without an exponent.
        double v;
        const char* text;
    } cases[] = {{93, "93"}, {1.23, "1.23"}, {-0.5, "-0.5"}, {0.0015, "0.0015"}, {1e6, "1000000"}};
    for (const Case& c : cases)
        EXPECT_EQ(eng::formatNumber(c.v), c.text);
}

} // namespace

namespace {
// Asked for by nobody in this suite: only describeEveryClass builds its table.
class NeverMade final : public eng::Component {
    ENG_COMPONENT(NeverMade)
public:
    void describe(eng::Describer& d) override {
        d.op("wave", &NeverMade::wave);
        d.field("waves", waves);
    }
    void wave() { ++waves; }
    int waves = 0;
};
// Cannot be made on its own: listed, left to the first time one asks for its table.
class NeedsAnArgument final : public eng::Component {
    ENG_COMPONENT(NeedsAnArgument)
public:
    explicit NeedsAnArgument(int n) : n_(n) {}
    void describe(eng::Describer& d) override { d.field("n", n_); }

private:
    int n_;
};
} // namespace

TEST(DescribeTest, EveryListedClassHasItsTableBeforeAnInstanceAsks) {
    bool listed = false;
    for (const eng::ListedClass& c : eng::listedComponentClasses())
        if (c.name == "NeverMade") listed = c.standalone;
    ASSERT_TRUE(listed);
    eng::describeEveryClass();
    const eng::ClassInfo* info = eng::findKnownClass("NeverMade");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->findOp("wave"), nullptr);
    EXPECT_NE(info->findField("waves"), nullptr);
    // Without a default constructor the class is skipped by describeEveryClass, so its table is
    // still unknown here. This check must stay ahead of the classInfo() call below, which asks for
    // that table.
    EXPECT_EQ(eng::findKnownClass("NeedsAnArgument"), nullptr);

    // The table built from the throwaway instance reaches the fields of a real one.
    NeedsAnArgument later(7);
    EXPECT_EQ(later.classInfo().findField("n")->get(&later).i, 7);
}
