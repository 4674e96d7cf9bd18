#include "app/TestScene.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <cctype>

namespace relvano::app {

namespace {

// The tick period is a power of two so that scheduled due times add up exactly.
constexpr float kTickPeriod = 0.25f;

int toolsLevel = 3;

int toolsAdd(int a, int b) {
    return a + b;
}

std::string toolsShout(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void describeTestTools(eng::Describer& d) {
    d.op("add", &toolsAdd);
    d.op("shout", &toolsShout);
    d.staticField("level", toolsLevel);
}

} // namespace

TestProbe::~TestProbe() {
    // The input queue outlives every scene (it belongs to the runtime), so this is safe whether the
    // probe goes with a scene change or with the runtime.
    if (input_) input_->removeListener("fire", *this);
}

void TestProbe::describe(eng::Describer& d) {
    d.op("add", &TestProbe::add);
    d.op("scaleSpeed", &TestProbe::scaleSpeed);
    d.op("arm", &TestProbe::arm);
    d.op("rename", &TestProbe::rename);
    d.op("doubled", &TestProbe::doubled);
    d.op("mix", &TestProbe::mix);
    d.op("isArmed", &TestProbe::isArmed);
    d.op("greeting", &TestProbe::greeting);
    d.op("note", &TestProbe::note);
    d.op("tick", &TestProbe::tick);
    d.op("spawnEnemy", &TestProbe::spawnEnemy);
    d.op("killEnemy", &TestProbe::killEnemy);
    d.field("count", count);
    d.field("speed", speed);
    d.field("armed", armed);
    d.field("label", label);
    d.field("presses", presses);
    d.field("releases", releases);
    d.field("ticks", ticks);
}

void TestProbe::awake() {
    input_ = &runtime().input;
    input_->addListener("fire", *this);
    invokeRepeating("tick", kTickPeriod, kTickPeriod);
}

void TestProbe::controlDown(std::string_view control) {
    if (control != "fire") return;
    ++presses;
    runtime().audio.play("shot");
}

void TestProbe::controlUp(std::string_view control) {
    if (control == "fire") ++releases;
}

void TestProbe::note(std::string text) {
    eng::Log::info("probe note: " + text);
}

void TestProbe::spawnEnemy() {
    for (eng::ObjectHandle h : enemies)
        if (eng::SceneObject* o = scene().resolve(h); o && !o->activeSelf()) {
            o->setActive(true);
            return;
        }
}

void TestProbe::killEnemy() {
    for (eng::ObjectHandle h : enemies)
        if (eng::SceneObject* o = scene().resolve(h); o && o->activeSelf()) {
            o->setActive(false);
            return;
        }
}

void registerTestScene(eng::Runtime& runtime) {
    eng::registerStaticClass("TestTools", &describeTestTools);
    runtime.audio.registerClip("shot", 0.2f);
    runtime.registerScene(kTestSceneName, [](eng::Scene& scene) {
        scene.runtime().input.declareControl("fire");

        eng::SceneObject& probeObject = scene.createObject("Probe");
        probeObject.setTag("probe");
        probeObject.transform().setLocalPosition({1.f, 2.f, 0.f});
        TestProbe& probe = probeObject.addComponent<TestProbe>();

        // Three active enemies, two stored inactive, and one that is active itself but sits
        // under an inactive parent, so it is not counted either.
        for (int i = 0; i < 5; ++i) {
            eng::SceneObject& enemy = scene.createObject("Enemy" + std::to_string(i + 1), nullptr, i < 3);
            enemy.setTag("enemy");
            enemy.transform().setLocalPosition({static_cast<float>(i) * 2.f, 0.f, 0.f});
            probe.enemies.push_back(enemy.handle());
        }
        eng::SceneObject& reserve = scene.createObject("Reserve", nullptr, false);
        eng::SceneObject& hidden = scene.createObject("Enemy6", &reserve);
        hidden.setTag("enemy");
    });
}

} // namespace relvano::app
