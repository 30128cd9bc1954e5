#pragma once
// Config effects shown with one tweak for the troop-flow scripts: a child's rotation, or a single
// particle burst of a given size. The effect goes back to its pool once its particles are done
// (the longest start lifetime + start delay + duration of its active systems). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ScriptBinder;

class TroopEffectMgr : public AbsComMono {
public:
    static void BindScript(ScriptBinder& b);
    static void ShowEffectWithRation(std::int32_t effctId, engine::Transform* caster,
                                     engine::Transform* target, const std::string& rationName,
                                     engine::Vector3 ration);
    static void ShowEffectWithBurst(std::int32_t effctId, engine::Transform* caster,
                                    engine::Transform* target, const std::optional<std::string>& burstName,
                                    std::int32_t burstNum);
    // The child named rationName turned to ration (Euler degrees); nothing when there is none.
    static void SetRotation(engine::GameObject* par, const std::string& rationName, engine::Vector3 ration);
    // The system of the child named burstName (of par itself without a name) emits one burst of
    // burstNum particles at time 0.
    static void SetBurst(engine::GameObject* par, std::int32_t burstNum,
                         const std::optional<std::string>& burstName);
    // Back to the effect's pool once its longest-running particle system is done.
    static void DelayDestory(std::int32_t effctId, engine::GameObject* par);
    // That time in seconds of game time: 0 without particle systems.
    static float ParticleCountdown(engine::GameObject* par);
};
