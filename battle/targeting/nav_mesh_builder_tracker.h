#pragma once
// Keeps its object over the battle: each frame it moves to the camera controller's average
// position plus 60 along z. The controller is set in the scene; without one it stays.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class Component;
}
class IMainCamera;

class NavMeshBuilderTracker : public engine::MonoBehaviour {
public:
    static constexpr float kAheadZ = 60.0f;

    void Update() override;

    // The battle camera controller (a component answering IMainCamera); null clears it.
    void SetMainCamera(engine::Component* controller) { mMainCamera = controller; }
    IMainCamera* MainCamera() const;

    engine::Ref<engine::Component> mMainCamera;
};
