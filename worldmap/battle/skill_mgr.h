#pragma once
// The registry of map-battle skill handles: a due skill context is dispatched to the handle its
// map_skill row names (SkillModel), once the effect may show at all (boss casters always; UI
// effects while allowed and under their cap; the rest by camera zoom). The registry plays the
// caster's animation and collects the skill's sound, which the room's skill environment plays at
// the end of its tick (each name once, at most ten). Effect instances come from one shared pool;
// the handles' routines run on the registry's own kept host object.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameObjectPool;
class ISkillContext;
class ScriptBinder;
class UnitRender;
class map_skill;

namespace engine {
class MonoBehaviour;
}

enum class SkillHandleType : std::int32_t {
    None = 0,
    Default = 1,
    UIEffect = 2,
    ParticleEmit = 3,
    WuShenSkill = 4,
    Curve = 5,
};

class ISkillHandle {
public:
    virtual ~ISkillHandle() = default;
    // Starts the handle's effect and returns; the effect runs on by itself.
    virtual void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) = 0;
};

// The base of the built-in handles: the per-asset cap on live effect instances
// (MBattleData::SkillParticleMaxCount against SkillParticleCount).
class AbstractSkillHandle : public ISkillHandle {
public:
    // True: do not play. An empty path is refused, a path without a cap plays unlimited; a capped
    // path plays while at most its cap live (so cap + 1 can be alive at once) and sets isLimit.
    bool IsNotPlayEffect(const std::string& effect, bool& isLimit) const;
    void AddParticleCount(const std::string& effect) const;
    // Never below 0; a path without an entry is left alone.
    void DelParticleCount(const std::string& effect) const;
};

class SkillMgr {
public:
    SkillMgr() = delete;

    // The shared pool of effect instances by asset path (made on first use); the scripts may
    // replace it.
    static GameObjectPool& Pool();
    static void SetPool(std::shared_ptr<GameObjectPool> pool);
    // Disposes the pool (the controller's end): instances given back later are destroyed.
    static void DisposePool();

    // A null handle throws Rw::ArgumentNullException("handle"). A present key is replaced only
    // with hotfix (logged "ReplaceHandle : {0}").
    static void RegisterHandle(std::int32_t key, std::shared_ptr<ISkillHandle> handle, bool hotfix);
    static void UnRegisterHandle(std::int32_t key);
    static ISkillHandle* GetHandle(std::int32_t key);
    // Dispatches a due context; it is always Invalid afterwards. A context without a config row
    // is only marked.
    static void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context);
    static bool IsCanPlayEffect(UnitRender* unit, std::int32_t handleType);
    static void TryPlayAnimation(UnitRender* unit, const map_skill& cfg);
    static void TryPlaySound(UnitRender* unit, const map_skill& cfg);

    // The sound names asked for in the current tick, in order of first request.
    static std::vector<std::string>& soundHashSet();

    // The host of the handles' routines (a kept scene object made on first use), and the end of
    // every routine still running (the controller's end, before the unit pools go).
    static engine::MonoBehaviour* RoutineHost();
    static void StopRoutines();

    // Contexts handed to a handle, and contexts dropped without one (no render, no row, no
    // handle, not shown at this zoom), since the last ResetCounts.
    static inline std::int64_t ExecutedCount = 0;
    static inline std::int64_t DroppedCount = 0;
    static void ResetCounts();

    // The built-in handles under their SkillHandleType ids, the pool and the counts back to a
    // fresh start (tests).
    static void Reset();

    static void BindScript(ScriptBinder& b);

private:
    static std::map<std::int32_t, std::shared_ptr<ISkillHandle>>& Dir();
};
