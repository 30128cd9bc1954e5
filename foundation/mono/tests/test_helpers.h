#pragma once
// Small pieces the mono tests share across their files.

#include "platform/core/mono_behaviour.h"

namespace mono_test {

// A component that counts its ticks; the tests hand its Tick on and destroy it while it is still held.
class Ticker : public engine::MonoBehaviour {
public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

}  // namespace mono_test
