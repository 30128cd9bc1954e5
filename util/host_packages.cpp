#include "util/host_packages.h"

#include "platform/base/settings.h"

namespace HostPackages {
namespace {

std::string Qualified(std::string_view setting, std::string_view fallback, std::string_view simpleName) {
    std::string prefix = engine::Settings::Get(setting);
    if (prefix.empty()) prefix = std::string(fallback);
    return prefix + "." + std::string(simpleName);
}

}  // namespace

std::string Bridge(std::string_view simpleName) {
    return Qualified(kBridgeSetting, kBridgeDefault, simpleName);
}

std::string Utility(std::string_view simpleName) {
    return Qualified(kUtilitySetting, kUtilityDefault, simpleName);
}

std::string Union(std::string_view simpleName) {
    return Qualified(kUnionSetting, kUnionDefault, simpleName);
}

}  // namespace HostPackages
