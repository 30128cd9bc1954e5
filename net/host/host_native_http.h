#pragma once
// The host's side of the native HTTP request, stood in for on this machine: the host method
// requestServer reads the bridge's request record, sends its "gameparam" to its "url" through
// engine::NativeHttpStandIn, and answers with the host message "requestServerCallback" to the
// bridge's scene object. Main thread; lives as long as the host may be asked.

#include <memory>
#include <string>

#include "platform/host/android_host.h"
#include "platform/http/native_http.h"

class HostNativeHttp {
public:
    HostNativeHttp(engine::AndroidHost& host, std::string bridgeObject,
                   engine::HttpClient& client = engine::HttpClient::Shared());
    HostNativeHttp(const HostNativeHttp&) = delete;
    HostNativeHttp& operator=(const HostNativeHttp&) = delete;

private:
    engine::HostResult Serve(const engine::HostCall& call);

    engine::AndroidHost& m_host;
    std::string m_bridgeObject;
    std::unique_ptr<engine::NativeHttpStandIn> m_http;
};
