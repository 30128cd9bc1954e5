#pragma once
// Lets the player collect dropped coins: every frame a finger is down, the first touch (unless it
// lies over the interface) casts a ray from the main camera against the layer "DropCoin", and the
// coin it hits flies to the interface. Sliding a finger over coins collects each of them.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/physics.h"

namespace engine {
class Camera;
}

// What a dropped coin answers (DropCoin, built with the battle presentation).
class IDropCoin {
public:
    virtual ~IDropCoin() = default;
    // Starts its flight to the interface.
    virtual void Fly() = 0;
};

class ClickDropCoin : public engine::MonoBehaviour {
public:
    // Remembers the engine's main camera.
    void Start() override;
    void Update() override;

    engine::Ref<engine::Camera> mMainCamera;
    engine::RaycastHit m_HitInfo;
    float maxDistance = 120.0f;

private:
    int m_CoinMask = 0;  // the layer "DropCoin" as a ray mask, taken at Start
};
