#pragma once
// The city scenes' own touch readers. TouchInput pans the object that carries its camera by one
// finger dragged over a ground plane, keeping the grabbed ground point under the finger; it
// leaves the pan alone while a building is dragged or while the touch began on the UI. GridCity
// turns a tap on a cell named "grid" + number (physics layer "Box") into the scripts'
// "GridCityMgr"."OnSelectGrid"(number), one selection until every finger lifts.

#include <cstdint>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/plane.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ScriptBinder;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

class TouchInput : public engine::MonoBehaviour {
public:
    TouchInput() = default;
    TouchInput(const TouchInput& other)
        : engine::MonoBehaviour(other),
          inNormal(other.inNormal),
          inPoint(other.inPoint),
          m_camera(other.m_camera) {}

    static void BindScript(ScriptBinder& b);

    // The camera's transform and the ground plane, taken when the component starts.
    void Start() override;
    void Update() override;
    engine::Transform* CameraTransform() const { return _cameraTransform.Get(); }

    // ---- fields, in declaration order
    engine::Vector3 inNormal{0.0f, 1.0f, 0.0f};
    engine::Vector3 inPoint{};
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Plane mapPlane{};
    bool isClickedUI = false;
    float m_camHitDistance = 10.0f;
    engine::Vector3 m_mouseMoveBegin{};
    engine::Vector3 m_OldmouseMove{};

private:
    // One finger: grab on begin, pan on move.
    void Pan();
};

class GridCity : public AbsComMono {
public:
    static constexpr const char* kTable = "GridCityMgr";
    static constexpr const char* kFunction = "OnSelectGrid";
    static constexpr const char* kLayer = "Box";
    static constexpr float kRayLength = 100.0f;

    GridCity() = default;
    GridCity(const GridCity& other) : AbsComMono(other), camera(other.camera) {}

    static void BindScript(ScriptBinder& b);

    // Multi-touch off for the application.
    void Awake() override;
    void Update() override;

    // ---- fields
    bool isClickDown = false;
    engine::Ref<engine::Camera> camera;

private:
    void Select();
};
