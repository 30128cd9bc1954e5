#pragma once
// The reward icon the city's fly manager sends to a target: after a random delay it bursts out a
// little from where it was placed, then flies to the target (its newest position) and shrinks,
// arriving when its time runs out, and goes back to the manager (the city line of UILinks). A
// target destroyed in flight ends the flight there. NewFunctionAlert tells the scripts when a
// new-function anchor is made and destroyed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

class FlyItem : public engine::MonoBehaviour {
public:
    // startP is not used: the flight starts at the icon's parent origin.
    void Show(std::int32_t itemId, engine::Vector3 startP, engine::Transform* target);
    // The timings (four draws: delay, burst, flight, end scale) and the scale sequence.
    void StartFly();
    // The waypoint and speed of the current phase.
    void RefreshPosition();
    void Update() override;
    // Back to the fly manager.
    void Recycle();

    std::int32_t FlyPhase() const { return m_Phase; }
    // A different phase recomputes the waypoint and speed.
    void SetFlyPhase(std::int32_t phase);
    engine::Vector3 positionEnd() const { return m_positionEnd; }
    // A different position recomputes the waypoint and speed.
    void SetpositionEnd(engine::Vector3 position);

    float maxOffset = 0.7f;
    engine::Vector3 positionStep{};
    engine::Vector3 positionOriginal{};
    engine::Vector3 m_positionEnd{};
    float m_Speed = 0.0f;
    float m_DelayTime = 0.0f;
    float m_Phase1Time = 0.0f;
    float m_Phase2Time = 0.0f;
    float m_AllTime = 0.0f;
    float m_Time = 0.0f;
    bool isFlyOver = false;
    engine::Ref<engine::Transform> endTarget;
    std::int32_t m_Phase = 0;
    std::int32_t m_ItemId = 0;
};

class NewFunctionAlert : public AbsComMono {
public:
    // "NewFunctionAlertInsert" with its transform.
    void Awake() override;
    // "NewFunctionAlertRemove" with its transform.
    void OnDestroy() override;

    std::vector<std::string> ids;
    std::vector<bool> subs;
    std::vector<std::string> positionIds;
    std::vector<std::string> subPositionIds;
};
