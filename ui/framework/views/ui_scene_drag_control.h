#pragma once
// Turns the layers of a showcase backdrop about their vertical axes: by a finger's horizontal drag
// (each layer by its weight, within its angle limits), by itself after some seconds without a
// touch (swinging between the limits), and to face a building on request. Layer 0 does not turn
// by drag; layer 2 is the reference of the limits.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

class ScriptBinder;

struct LocateData {
    engine::Ref<engine::Transform> buildingTF;
    std::vector<float> layersRotationY;  // one local Y angle a layer
};

class UISceneDragControl : public engine::MonoBehaviour {
public:
    using LocateCallback = Delegate<void(std::string)>;

    // The angle a locate turn is timed by when it cannot be measured.
    static constexpr float MaxSpan = 20.406f;

    UISceneDragControl() = default;
    UISceneDragControl(const UISceneDragControl& other);
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool isDragEnable() const { return m_isDragEnable; }
    void SetIsDragEnable(bool enable) { m_isDragEnable = enable; }
    void SetBgRotateDirection(std::int32_t direction) { bgRotateDirection = direction; }
    bool AutoMove() const { return timeInterval <= currentTime; }

    static void StartLocate(engine::Transform* ldTF, engine::Transform* target, const std::string& uiKey,
                            float speed, const LocateCallback& callback);
    void Locate(engine::Transform* target, const std::string& uiKey, float speed,
                const LocateCallback& callback);
    const LocateData& GetLocateData(engine::Transform* target) const;

    std::vector<engine::Ref<engine::Transform>> layerTransforms;
    std::vector<float> layerWeights;
    float minCenterX = -18.0f;
    float maxCenterX = 21.0f;
    std::vector<std::pair<float, float>> boundaryAngles;
    float beforeWeight = 10.0f;
    engine::Vector3 mPrevPos{};
    engine::Vector3 mPosDelta{};
    std::int32_t autoFace = -1;
    float autoSpeed = 0.03f;
    float timeInterval = 5.0f;
    float currentTime = 0.0f;
    bool IsStartMove = false;
    std::int32_t bgRotateDirection = -1;
    float DefaultSpeed = 100.0f;
    std::vector<LocateData> listLocateData;
    LocateData defaultLD;
    bool isClickedUI = false;

private:
    // The pointer went down on a UI element this frame (marks isClickedUI).
    bool IsUIEvent();
    void TurnLayers(float amount);

    bool m_isDragEnable = true;
    engine::SequencePtr m_locate;
};
