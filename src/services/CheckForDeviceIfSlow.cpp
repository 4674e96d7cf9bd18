/*
 * Classifies the machine at start from its memory and processor count and logs the verdict.
 * classify takes the facts as arguments, so it can be run again with other values and overwrites
 * both flags each time.
 */
#include "services/CheckForDeviceIfSlow.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <string>

namespace relvano {

void CheckForDeviceIfSlow::describe(eng::Describer& d) {
    d.op("IS_DEVICE_SLOW", &CheckForDeviceIfSlow::IS_DEVICE_SLOW);
    d.op("classify", &CheckForDeviceIfSlow::classify);
    d.field("MinRamMB", MinRamMB);
    d.field("MinCpuCores", MinCpuCores);
    d.machineField("deviceIsSLOW", deviceIsSLOW);
    d.machineField("isVERYSlow", isVERYSlow);
}

void CheckForDeviceIfSlow::awake() {
    registerInstance();
}

void CheckForDeviceIfSlow::start() {
    classify(eng::Platform::systemMemoryMB(), eng::Platform::processorCount());
}

void CheckForDeviceIfSlow::classify(int memoryMB, int processorCount) {
    // Either shortfall is enough: 8192 MB with 2 cores is slow, while exactly 5120 MB with 4 cores
    // is not.
    deviceIsSLOW = memoryMB < MinRamMB || processorCount < MinCpuCores;
    // Only memory counts here, so an unknown size of 0 MB is classed as very slow.
    isVERYSlow = memoryMB < kVerySlowRamMB;
    const std::string facts = std::to_string(memoryMB) + " MB" + (memoryMB <= 0 ? " (unknown)" : "") + ", " +
                              std::to_string(processorCount) + " cores";
    // Tested first because, with the default limits, a very slow machine is also slow.
    if (isVERYSlow)
        eng::Log::info("DEVICE IS VERY SLOW: " + facts);
    else if (deviceIsSLOW)
        eng::Log::info("DEVICE IS SLOW: " + facts);
    else
        eng::Log::info("DEVICE IS FAST: " + facts);
}

} // namespace relvano
