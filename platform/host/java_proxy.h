#pragma once
// The engine's Java proxy base: an object that implements a host interface, which the host calls
// by method name on a thread of its own once it was handed the proxy.

#include <string>
#include <vector>

#include "platform/host/host_value.h"

namespace engine {

class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : m_interfaceName(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const { return m_interfaceName; }

    // Called by the host on its own thread, never the main thread: hand main-thread work over.
    virtual void Invoke(const std::string& method, const std::vector<HostValue>& args) = 0;

private:
    std::string m_interfaceName;
};

}  // namespace engine
