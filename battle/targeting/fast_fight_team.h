#pragma once
// The battle camera controller as the battle code around targeting sees it, and where it is found:
// the controller component (MainCamera, built with the battle presentation) on the engine's main
// camera, looked up on first use and kept while it lives. Main thread only.

#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class Component;
}

// What the battle camera controller answers. The controller is an engine component of the main
// camera's object that also implements this contract.
class IMainCamera {
public:
    virtual ~IMainCamera() = default;
    // The average position of the units the camera follows plus the manual offset; without
    // followed units the camera position minus its current view offset.
    virtual engine::Vector3 GetAveragePos() = 0;
};

class FastFightTeam {
public:
    FastFightTeam() = delete;

    // The cached controller; when it is absent or destroyed, the first component of the engine's
    // main camera object that is a controller, cached. Null without a main camera or controller.
    static IMainCamera* mainCamera();
    // Forgets the cached controller (tests).
    static void Reset();

    static engine::Ref<engine::Component> mMainCameraJs;
};
