#pragma once
// What the Android host application offers the bridge: every host class and static method the
// bridge and GameUtility's device calls use, with the argument and result kinds of its signature.
// A stand-in host offers them all (the headless client, tests); the host's owner answers them.

#include <string>
#include <vector>

#include "platform/host/android_host.h"

namespace HostMethods {

struct Method {
    std::string className;  // the full Java name; the activity's class for an activity method
    std::string method;
    std::vector<engine::HostArgKind> args;
    engine::HostResultKind result;
    bool onActivity = false;
};

// Class names behind the package prefixes of the settings as they are now.
std::vector<Method> All();
// Offers every method of All() on host.
void OfferAll(engine::AndroidHost& host);

}  // namespace HostMethods
