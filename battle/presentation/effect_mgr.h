#pragma once
// The battle's effects: a row of the effect table plus a caster and a target become a pooled
// effect object placed on the right node of the right unit, turned, scaled, played and (for
// ShowEffect) given back to the pool when its particles have run out.
//
// One owner per effect object: an auto-recycled object belongs to its delayed push until that
// runs; an earlier HideEffect takes it back and cancels the push, and a HideEffect after the push
// has run does nothing, so no object goes back to the pool twice.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class effect;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class EffectMgr : public AbsComMono {
public:
    enum class CenterType : std::int32_t { None = 0, Caster = 1, Target = 2 };
    enum class AngleBaseType : std::int32_t { None = 0, Caster = 1, Target = 2, LocalZero = 3, Vector = 4 };
    enum class IsHideType : std::int32_t { All = 0, IsNext = 1, IsSkill = 2, IsLevel = 3 };
    enum class AutoScale : std::int32_t { All = 0, IsNext = 1, IsSkill = 2, IsLevel = 3 };

    using EffectCallback = std::function<void(engine::GameObject*)>;

    // The troop-flow effect ids adjusted after placement.
    static constexpr std::int32_t kTroopFlowJian = 700001;
    static constexpr std::int32_t kTroopFlowShit = 700002;
    static constexpr std::int32_t kTroopFlowBurst = 700003;
    static constexpr std::int32_t kTroopFlowGameType = 8;

    // Enemies killed by the last troop-flow bullet hit (the burst count of 700003 and 700002).
    static inline std::int32_t dieNum = 0;

    static void ShowEffect(std::int32_t effctId, engine::Transform* caster, engine::Transform* target,
                           const EffectCallback& callback = {});
    static void ShowEffectNoAutoRecycle(std::int32_t effctId, engine::Transform* caster,
                                        engine::Transform* target, const EffectCallback& callback = {});
    // Back to the pool under the row's template key; nothing with a missing row.
    static void HideEffect(std::int32_t effctId, engine::GameObject* effectObj);
    static engine::Transform* FindEffectFromTargetByName(const std::string& effectName,
                                                         engine::Transform* target);
    static engine::Transform* FindEffectFromWorldByName(const std::string& effectName);
    static void SetDieNum(std::int32_t value);
    // Hooks for script patches; the pool manager calls Clear when it clears all pools.
    static void Clear();
    engine::GameObject* GetPopBack(engine::GameObject* go);

    // The node a row's location names under a unit: "MainCamera", a path under the model (the
    // unit's first child) for "eff_firepoint", "Bone001" and paths with '/', else a path under
    // the unit; null when there is none.
    static engine::Transform* FindNode(engine::Transform* unit, const std::string& location);
    // The pool key of a row's template.
    static std::int32_t PoolKey(const effect& row);

    // Counters for the run's result line: objects placed, and objects given back to the pool
    // (delayed pushes that ran and early hides).
    struct Counts {
        std::int64_t shown = 0;
        std::int64_t pooled = 0;
    };
    static Counts Stats();
    // Forgets the counters and the pending owners (tests, a new run).
    static void ResetState();

private:
    struct Request;
    static void Place(Request* request, engine::GameObject* go);
    // Requests waiting for their object are reused: a show in steady state allocates none.
    static Request* AcquireRequest();
    static void ReleaseRequest(Request* request);
    static std::vector<std::unique_ptr<Request>>& AllRequests();
    static std::vector<Request*>& FreeRequests();
    static void Rotate(const Request& request, engine::GameObject& go);
    static void Scale(const Request& request, engine::GameObject& go);
    static void TroopFlowAdjust(const Request& request, engine::GameObject& go);
    static void PlayAndRecycle(const Request& request, engine::GameObject& go);

    // Objects waiting for their delayed push (instance id and object), in no order; a few hundred
    // at most, so a flat list that keeps its storage.
    struct PendingPush {
        int id = 0;
        engine::Ref<engine::GameObject> go;
    };
    static std::vector<PendingPush>& Pending();
    // Removes the object's entry; false when it had none.
    static bool ForgetPending(int id);
    // The template path of a row's name and its pool key, made once per name.
    struct Template {
        std::string path;
        std::int32_t key = 0;
    };
    static const Template& TemplateOf(const effect& row);
    static Counts& CountsRef();
};
