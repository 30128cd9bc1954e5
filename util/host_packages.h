#pragma once
// The Android host's Java classes by their full names: a simple class name behind one of the
// host's three package prefixes, each a setting (docs/settings.md), and the static calls on them.

#include <string>
#include <string_view>
#include <utility>

#include "platform/host/android_host.h"

namespace HostPackages {

inline constexpr std::string_view kBridgeSetting = "host.bridgePackage";
inline constexpr std::string_view kUtilitySetting = "host.utilityPackage";
inline constexpr std::string_view kUnionSetting = "host.unionPackage";

// The default prefixes, used when the setting is missing or empty.
inline constexpr std::string_view kBridgeDefault = "com.vexa.bridge";
inline constexpr std::string_view kUtilityDefault = "com.vexa.utility";
inline constexpr std::string_view kUnionDefault = "com.vexa.union";

// "<prefix>.<simpleName>", e.g. Bridge("VexaBridgingJava").
std::string Bridge(std::string_view simpleName);
std::string Utility(std::string_view simpleName);
std::string Union(std::string_view simpleName);

}  // namespace HostPackages

// A handle of one host class: its static methods are called by name with the kinds of the
// arguments and of R (see engine::android::CallStatic).
class HostClass {
public:
    explicit HostClass(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    template <class R = void, class... Args>
    R CallStatic(const std::string& method, Args&&... args) const {
        return engine::android::CallStatic<R>(m_name, method, std::forward<Args>(args)...);
    }

private:
    std::string m_name;
};
