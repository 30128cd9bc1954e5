#pragma once
// The target searches' debug view: while `show` is on, each sphere, sector and rectangle check
// hands its area to the drawer registered at start-up (the development tools' short-lived
// meshes). Off by default, when a check pays one flag test. Main thread.

#include <memory>

#include "platform/math/vector3.h"

class ITargetAreaDrawer {
public:
    virtual ~ITargetAreaDrawer() = default;
    virtual void Sphere(engine::Vector3 pos, float range) = 0;
    virtual void Umbrella(engine::Vector3 pos, engine::Vector3 forward, float radius, float angle) = 0;
    virtual void Rect(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                      float forwardDistance, float rightDistance) = 0;
    virtual void RectContains(engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                              float forwardDistance, float rightDistance) = 0;
};

struct TargetAreaDebug {
    static inline bool show = false;
    static inline std::shared_ptr<ITargetAreaDrawer> drawer;
};
