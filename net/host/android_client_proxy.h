#pragma once
// The host's second callback path: the Java proxy that implements VexaJavaProxy. The host calls
// sendVexaMessage(methodName, strJsonParams) on a thread of its own; the proxy dispatches eleven
// names to SDKManager::instance().

#include <memory>
#include <string>
#include <vector>

#include "platform/host/java_proxy.h"

class AndroidClientProxy : public engine::JavaProxy {
public:
    AndroidClientProxy();

    // A proxy registered with the host (VexaBridgingJava.registVexaJavaProxy); HostError when the
    // host cannot take it.
    static std::shared_ptr<AndroidClientProxy> Create();

    // The host's call by method name (host thread).
    void Invoke(const std::string& method, const std::vector<engine::HostValue>& args) override;
    void sendVexaMessage(const std::string& methodName, const std::string& strJsonParams);
};
