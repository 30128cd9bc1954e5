#include "net/host/android_client_proxy.h"

#include "util/host_packages.h"

AndroidClientProxy::AndroidClientProxy() : engine::JavaProxy(HostPackages::Bridge("VexaJavaProxy")) {}

std::shared_ptr<AndroidClientProxy> AndroidClientProxy::Create() {
    auto proxy = std::make_shared<AndroidClientProxy>();
    HostClass(HostPackages::Bridge("VexaBridgingJava"))
        .CallStatic("registVexaJavaProxy", std::static_pointer_cast<engine::JavaProxy>(proxy));
    return proxy;
}

void AndroidClientProxy::Invoke(const std::string&, const std::vector<engine::HostValue>&) {}

void AndroidClientProxy::sendVexaMessage(const std::string&, const std::string&) {}
