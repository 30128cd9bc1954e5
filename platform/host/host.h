#pragma once
// The Android host application and its voice-chat SDK, stood in for on this machine.

#include "platform/host/android_host.h"
#include "platform/host/host_value.h"
#include "platform/host/java_proxy.h"
#include "platform/host/voice_sdk.h"
