#pragma once
// The map's small camera classes beside the rig: MapCameraController_temp, a mouse-driven test
// camera for map scenes built by hand (drag by the total motion since the button went down,
// wheel along the view, tile-map detail levels by height); MapCameraCtrl, the rig's square-root
// zoom curve with its default parameters for callers without a rig; FindMapCamer, which gives
// its canvas the rig's map camera. WorldUIFollow keeps a world-space UI object on a target
// through a position constraint. Main thread only.

#include <vector>

#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

class MapCameraController_temp : public engine::MonoBehaviour {
public:
    float FOV_DEFAULT = 60.0f;
    float MOVE_STEP = 0.01f;
    float HIGHEST_Y = 50.0f;
    float LOWEST_Y = 13.0f;
    float ZOOM_STEP = 0.5f;
    engine::Vector2 p1{};
    engine::Vector2 p2{};
    engine::Vector3 CameraPos{};
    engine::Ref<engine::Camera> m_camera;
    bool TestCameraHeightDC = false;
    float TestCameraZoomRate = 0.015f;
    std::vector<engine::Ref<engine::GameObject>> listTileMapLv;
    engine::Vector2 CameraHeight{100.0f, 1000.0f};
    engine::Vector3 CameraMoveStep{0.02f, 0.1f, 0.12f};
    float preCameraY = 0.0f;

    static engine::Vector3 Vector3RotateInXZ(engine::Vector3 dir, float angle);
    static engine::Vector3 Vector3RotateInXZ2(engine::Vector3 dir, float angle);

    void DragMap();
    void ZoomMap();
    void CheckTileMap(float height);

protected:
    void Awake() override;
    void Update() override;
};

class MapCameraCtrl {
public:
    MapCameraCtrl() = delete;
    static inline float zoomA = 1.0f;
    static inline float zoomP = 0.5f;
    static float GetZoomOriginal(float progress);
    static float GetZoomProgressByX(float x);
};

class FindMapCamer : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Canvas> canvas;

protected:
    void Start() override;
};

class WorldUIFollow : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PositionConstraint> m_positionConstraint;

    void SetFollowTarget(engine::Transform* target);
    void SetOffset(engine::Vector3 v);

protected:
    void Awake() override;
};
