#pragma once
// The wall camera's pointer: pressing on a building's position lifts it (freeing the position when
// dragging is allowed), holding drags it over the scene, releasing puts it on the position under
// the pointer (or back where it came from over none). With dragging off, a press and release on
// the same building's position opens its popup. Ray casts go from the camera through the pointer,
// 100 units, default layers, the closest hit.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class ScriptBinder;
class WallBuild;
class WallBuildPos;
namespace engine {
class Camera;
}

class WallBuildDrag : public engine::MonoBehaviour {
public:
    WallBuildDrag() = default;
    WallBuildDrag(const WallBuildDrag& other) : engine::MonoBehaviour(other) {}

    static void BindScript(ScriptBinder& b);
    static constexpr float kRayDistance = 100.0f;

    void Start() override;
    void Update() override;
    void MouseDown();
    void MouseDrag();
    void MouseUp();

    bool CanDrag() const { return _canDrag; }
    void SetCanDrag(bool value) { _canDrag = value; }

    engine::Ref<engine::Camera> dragCamera;
    engine::Ref<WallBuild> dragObj;
    engine::Ref<WallBuildPos> nowPos;
    engine::Ref<WallBuildPos> lastPos;

private:
    // The closest hit under the pointer within the ray's reach.
    bool CastPointer(engine::Vector3& point, engine::GameObject*& hitObject) const;

    bool _canDrag = false;
};
