/*
 * Keeps one record of device facts for the process behind a mutex; the getter returns a copy, so
 * no caller holds a reference once the lock is gone.
 */
#include "platform/base/system_info.h"

#include <mutex>

namespace engine {
namespace {

constexpr std::string_view kDefaultModel = "Headless";

struct Info {
    std::mutex mutex;
    std::string deviceModel{kDefaultModel};
};

// Built on first use, so a call during the start-up of other statics still finds it.
Info& Device() {
    static Info info;
    return info;
}

}  // namespace

std::string SystemInfo::DeviceModel() {
    std::lock_guard lock(Device().mutex);
    return Device().deviceModel;
}

void SystemInfo::SetDeviceModel(std::string_view model) {
    std::lock_guard lock(Device().mutex);
    Device().deviceModel = std::string(model);
}

// Must not lock here: SetDeviceModel takes the same non-recursive mutex.
void SystemInfo::Reset() {
    SetDeviceModel(kDefaultModel);
}

}  // namespace engine
