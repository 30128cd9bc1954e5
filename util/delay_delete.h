#pragma once
// Destroys its scene object `delay` seconds of game time after the component is created.

#include "platform/core/mono_behaviour.h"

class DelayDelete : public engine::MonoBehaviour {
public:
    // The delay comes with the object that carries the component; 1 s when not given.
    explicit DelayDelete(float delay = 1.0f);
    DelayDelete(const DelayDelete& other);

    void Awake() override;
    // Destroys the whole scene object that carries the component.
    void Destroy();

    float delay = 1.0f;

private:
    engine::Coroutine DestroyAfter(float seconds);
};
