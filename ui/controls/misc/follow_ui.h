#pragma once
// Components that keep one thing over another each frame through the world map's camera
// controller: UIFollow3D keeps a UI element over a 3D object, ObjFollowUI keeps a 3D object on the
// map's ground under a UI element. Without a controller nothing moves.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

class UIFollow3D : public engine::MonoBehaviour {
public:
    UIFollow3D() = default;
    UIFollow3D(const UIFollow3D& other)
        : engine::MonoBehaviour(other), uiCamera(other.uiCamera), target(other.target) {}

    // None stops the following.
    void SetTarget(engine::Transform* t) { target = t; }
    void Update() override;

    // Set on templates; not used.
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Transform> target;
};

class ObjFollowUI : public engine::MonoBehaviour {
public:
    ObjFollowUI() = default;
    ObjFollowUI(const ObjFollowUI& other) : engine::MonoBehaviour(other), trans(other.trans) {}

    void Awake() override;
    void Update() override;

    // The UI camera shared by all instances (the one tagged "UICamera").
    static inline engine::Ref<engine::Camera> uiCamer;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Transform> trans;
};
