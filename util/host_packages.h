#pragma once
// The Java packages of the Android host's classes: settings of the build, so one core serves hosts
// whose bridge, utility and union classes live in different packages. A host class is addressed by
// its package, a '.', and its simple name ("com.vexa.bridge.VexaBridgingJava").

#include <string>
#include <string_view>

namespace HostPackages {

inline constexpr std::string_view kBridgeSetting = "host.bridgePackage";
inline constexpr std::string_view kUtilitySetting = "host.utilityPackage";
inline constexpr std::string_view kUnionSetting = "host.unionPackage";

inline constexpr std::string_view kBridgeDefault = "com.vexa.bridge";
inline constexpr std::string_view kUtilityDefault = "com.vexa.utility";
inline constexpr std::string_view kUnionDefault = "com.vexa.union";

// The fully qualified name of a class of the bridge package (VexaBridgingJava, LoginManager, ...).
std::string Bridge(std::string_view simpleName);
// ... of the utility package (ADManager, SDKHelper, idUtils.DevicesUtil, ...).
std::string Utility(std::string_view simpleName);
// ... of the union package (UnionApplication).
std::string Union(std::string_view simpleName);

}  // namespace HostPackages
