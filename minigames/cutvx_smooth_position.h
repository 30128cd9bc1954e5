#pragma once
// Eases a soldier model after its fighter's body: a smooth move reaches its point in
// distance / (moveSpeed × addSpeed) seconds; a move of more than 4 units, or the first one after
// the component was switched on or off, snaps. The callback hears true when an ease starts and
// false when the model snaps or an ease ends.

#include <functional>

#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class CutVxSmoothPosition : public AbsComMono {
public:
    using AnimCallback = std::function<void(bool)>;

    static constexpr float kSnapDistance = 4.0f;
    static constexpr float kSameDistance = 0.005f;

    CutVxSmoothPosition() = default;
    CutVxSmoothPosition(const CutVxSmoothPosition& other) : AbsComMono(other), moveSpeed(other.moveSpeed) {}

    void SetSpeed(float moveSpeed, AnimCallback animCallback);
    void SetPosition(engine::Vector3 position, bool isSmooth, float addSpeed);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isSmooth = true;
    bool isReset = true;
    engine::Vector3 oldPosition{};
    engine::Vector3 targetPosition{};
    float smoothTime = 0.0f;
    float moveSpeed = 3.0f;
    float addSpeed = 1.0f;
    float moveSt = 0.0f;
    // Nothing to ease until the first smooth move.
    bool IsMovedFinish = true;
    AnimCallback animCallback;

private:
    void Snap(engine::Vector3 position);
    void Tell(bool moving) const;
};
