#pragma once
// The Android host application stood in for the whole run, and the bridge to it.

#include <memory>

namespace gameclient {

class HostBridgeDemo;

// Owns the host stand-in; the bridge lives on the scene object "SDKManager".
struct HostBridgeRun {
    HostBridgeRun();
    ~HostBridgeRun();
    std::unique_ptr<HostBridgeDemo> demo;
};

// Before the scripts start: a host that offers every method, logs each call as
// "[host] <class>.<method>", answers GetDeviceToken with "demo-device-token", serves native HTTP
// and reports a screen notch ("SetNotch" "1") in the first frame; then the bridge, installed.
std::unique_ptr<HostBridgeRun> StartHostBridge();

}  // namespace gameclient
