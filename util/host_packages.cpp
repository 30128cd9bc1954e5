#include "util/host_packages.h"

#include "platform/base/settings.h"

namespace HostPackages {
namespace {

std::string Qualified(std::string_view setting, std::string_view fallback, std::string_view simpleName) {
    std::string name = engine::Settings::Get(setting, fallback);
    if (!name.empty()) name += '.';
    return name.append(simpleName);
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
