#include "engine/Instance.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class Boss final : public eng::Component, public eng::Instance<Boss> {
    ENG_COMPONENT(Boss)
public:
    void awake() override { registerInstance(); }
};

using InstanceTest = media_test::RuntimeTest;

// The typed pointer follows the copy that registered last, and only that copy's end clears it:
// an older copy going away, or a scene torn down without its hooks, leaves nothing dangling.
TEST_F(InstanceTest, ThePointerIsTheLastRegisteredCopyAndClearsWithIt) {
    EXPECT_EQ(Boss::instance, nullptr);
    eng::SceneObject& first = scene().createObject("first");
    Boss& a = first.addComponent<Boss>();
    EXPECT_EQ(Boss::instance, &a);

    eng::SceneObject& second = scene().createObject("second");
    Boss& b = second.addComponent<Boss>();
    EXPECT_EQ(Boss::instance, &b) << "a later copy takes over";

    scene().destroy(first);
    frames(1);
    EXPECT_EQ(Boss::instance, &b) << "the older copy's end leaves the newer one registered";

    scene().destroy(second);
    frames(1);
    EXPECT_EQ(Boss::instance, nullptr);

    {
        eng::Runtime other;
        Boss& c = other.scene().createObject("third").addComponent<Boss>();
        EXPECT_EQ(Boss::instance, &c);
    }
    EXPECT_EQ(Boss::instance, nullptr) << "a runtime closed without its hooks clears it too";
}

} // namespace
