// Sorts the machine by its memory and processor count once, at launch: slow below 5120 MB or four
// cores, very slow below 2048 MB. The verdict is logged and answered by IS_DEVICE_SLOW(); nothing
// in the game changes with it.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace relvano {

class CheckForDeviceIfSlow final : public eng::Component, public eng::Instance<CheckForDeviceIfSlow> {
    ENG_COMPONENT(CheckForDeviceIfSlow)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    // Reads the machine's facts from the platform and classifies them.
    void start() override;

    // The rule on given facts (the machine's at launch; any in tests).
    void classify(int memoryMB, int processorCount);
    bool IS_DEVICE_SLOW() const { return deviceIsSLOW; }

    int MinRamMB = 5120;
    int MinCpuCores = 4;
    bool deviceIsSLOW = true;
    bool isVERYSlow = false;

    static constexpr int kVerySlowRamMB = 2048;
};

} // namespace relvano
