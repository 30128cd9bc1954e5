#include "app/gameclient/host_bridge.h"

#include <fmt/format.h>

#include "net/host/host_methods.h"
#include "net/host/host_native_http.h"
#include "net/host/sdk_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/host/android_host.h"
#include "util/host_packages.h"

namespace gameclient {

class HostBridgeDemo {
public:
    static constexpr const char* kBridgeObject = "SDKManager";

    HostBridgeDemo() : http(host, kBridgeObject) {
        HostMethods::OfferAll(host);
        host.SetCallObserver([](const engine::HostCall& call) {
            engine::Debug::Log(fmt::format("[host] {}.{}", call.className, call.method));
        });
        host.SetAnswer(HostPackages::Bridge("VexaBridgingJava"), "GetDeviceToken",
                       std::string("demo-device-token"));
        // The demo host has no local flow of its own after a pack download: it is done at once.
        host.SetAnswer(HostPackages::Bridge("LoginManager"), "localComplete", std::int32_t{1});
    }

    // Stays above http: members are constructed in declaration order, and http is built from host.
    engine::AndroidHost host;
    HostNativeHttp http;
};

HostBridgeRun::HostBridgeRun() = default;
// Defined here because unique_ptr needs the complete HostBridgeDemo to delete it.
HostBridgeRun::~HostBridgeRun() = default;

std::unique_ptr<HostBridgeRun> StartHostBridge() {
    auto run = std::make_unique<HostBridgeRun>();
    run->demo = std::make_unique<HostBridgeDemo>();
    engine::GameObject::Create(HostBridgeDemo::kBridgeObject)->AddComponent<SDKManager>();
    SDKManager::Install();
    run->demo->host.SendMessage(HostBridgeDemo::kBridgeObject, "SetNotch", "1");
    return run;
}

}  // namespace gameclient
