#pragma once
// The host's second callback path: the Java proxy that implements VexaJavaProxy, registered with
// the host when the bridge wakes. The host calls sendVexaMessage(methodName, strJsonParams) on a
// thread of its own; each message is carried to the main thread and dispatched there, in arrival
// order, to SDKManager::instance() by its exact, case-sensitive name.

#include <memory>
#include <string>
#include <vector>

#include "platform/host/java_proxy.h"

class AndroidClientProxy : public engine::JavaProxy, public std::enable_shared_from_this<AndroidClientProxy> {
public:
    // Use Create: the host is handed the proxy as a shared object.
    AndroidClientProxy();

    // A proxy registered with the host (VexaBridgingJava.registVexaJavaProxy); HostError when the
    // host cannot take it.
    static std::shared_ptr<AndroidClientProxy> Create();

    // The host's call by method name, on the host's thread: "sendVexaMessage" with a text method
    // name goes to the main thread; a null name is dropped; any other method is the host's error.
    void Invoke(const std::string& method, const std::vector<engine::HostValue>& args) override;

    // Main thread. Dropped before SDKManager::instance() is set and for a name not dispatched.
    void sendVexaMessage(const std::string& methodName, const std::string& strJsonParams);
};
