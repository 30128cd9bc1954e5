#pragma once
// The castle of a cut mini-game environment. CutVxMapEnv gathers its parts among the model's
// children: the door (opens when every win-condition enemy is dead), the entry trigger (walks
// each own fighter that reaches it to the next place on the steps, or past them from the 51st
// on, alternating left and right), the steps (five rows of ten places in a 4-3-2-1 wedge) and the
// chest (opens when the first overflow fighter walks past it).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

class CutVxStepReward;
class MapEffect;

namespace engine {
class Animator;
class MeshCollider;
class Transform;
}  // namespace engine

class CutVxCastleDoor : public AbsComMono {
public:
    static constexpr std::int32_t kOpenEffect = 21005;
    static constexpr float kShakeRange = 0.3f;
    static constexpr float kShakeTime = 0.2f;

    CutVxCastleDoor() = default;
    CutVxCastleDoor(const CutVxCastleDoor& other) : AbsComMono(other) {}

    void Awake() override;
    void OpenDoor();
    void CloseDoor();

    std::vector<engine::Ref<engine::MeshCollider>> doorColliders;
    engine::Ref<engine::Animator> doorAnim;
};

class CutVxCastleChest : public AbsComMono {
public:
    static constexpr std::int32_t kOpenEffect = 21006;
    static constexpr std::int32_t kLastingEffect = 21008;

    CutVxCastleChest() = default;
    CutVxCastleChest(const CutVxCastleChest& other) : AbsComMono(other) {}
    ~CutVxCastleChest() override;

    void Init();
    // Only the first call opens it.
    void OpenChest();
    void Release();

    bool IsOpenChest = false;
    std::shared_ptr<MapEffect> mapEffect;
};

class CutVxCastleStep : public AbsComMono {
public:
    CutVxCastleStep() = default;
    CutVxCastleStep(const CutVxCastleStep& other)
        : AbsComMono(other),
          PosStartSteps(other.PosStartSteps),
          PosEndSteps(other.PosEndSteps),
          PosStart(other.PosStart),
          LeftTransPaths(other.LeftTransPaths),
          RightTransPaths(other.RightTransPaths) {}

    void Init();
    // Place `index` (local): row index / 10, a 4-3-2-1 wedge along the row; past StepMaxNum the
    // common start of the overflow.
    engine::Vector3 GetStepPos(std::int32_t index) const;
    // The left and the right way past the steps in turn (left first, never reset).
    const std::vector<engine::Vector3>& GetPosPaths();

    std::vector<engine::Ref<engine::Transform>> PosStartSteps;
    std::vector<engine::Ref<engine::Transform>> PosEndSteps;
    engine::Ref<engine::Transform> PosStart;
    std::vector<engine::Ref<engine::Transform>> LeftTransPaths;
    std::vector<engine::Ref<engine::Transform>> RightTransPaths;
    std::vector<engine::Vector3> LeftPaths;
    std::vector<engine::Vector3> RightPaths;

    static inline bool isLeft = true;
};

class CutVxCastleTrigger : public AbsComMono, public engine::PhysicsReceiver {
public:
    static constexpr float kRowReach = 0.2f;
    static constexpr float kChestReach = 0.4f;
    static constexpr float kSoundVolume = 0.65f;

    CutVxCastleTrigger() = default;
    CutVxCastleTrigger(const CutVxCastleTrigger& other) : AbsComMono(other), Rewards(other.Rewards) {}

    // Places from 0; each row's display shows the scene's reward of its row, or hides.
    void Init();
    void OnTriggerEnter(engine::Collider* other) override;

    std::vector<engine::Ref<CutVxStepReward>> Rewards;
    std::int32_t TriggerIndex = 0;
};

class CutVxMapEnv : public AbsComMono {
public:
    CutVxMapEnv() = default;
    CutVxMapEnv(const CutVxMapEnv& other) : AbsComMono(other), Castle(other.Castle) {}

    // Finds the parts, closes door and chest, resets the places and rewards and builds the paths.
    void Init();
    void Release();

    engine::Ref<engine::Transform> Castle;
    engine::Ref<CutVxCastleChest> Chest;
    engine::Ref<CutVxCastleStep> Step;
    engine::Ref<CutVxCastleDoor> Door;
    engine::Ref<CutVxCastleTrigger> Trigger;
};
