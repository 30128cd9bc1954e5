#pragma once
// What the engine reports of the device. The host (or a test) sets it; thread-safe.

#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
public:
    SystemInfo() = delete;

    // The maker's model name ("iPhone10,3", "SM-G9910"); "Headless" by default.
    static std::string DeviceModel();
    static void SetDeviceModel(std::string_view model);

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
