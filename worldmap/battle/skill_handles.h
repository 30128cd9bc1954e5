#pragma once
// The built-in map-battle skill handles, one per SkillHandleType, and the script handle. Each
// Execute starts a routine on the skill registry's host and returns: the routine takes an effect
// instance from SkillMgr::Pool, shows it for the row's Duration and hides it again; the pool
// handle goes back and a raised particle count comes down on every way the routine ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "script/lua/lua_ref.h"
#include "worldmap/battle/skill_mgr.h"

class SkillCurvePoint;
class map_skill;

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// The columns of a map_skill row the handles read, copied at the cast.
struct SkillEffectArgs {
    std::string SkillEffcet;
    std::int32_t Duration = 0;
    std::string location;
    float EffectSize2 = 1.0f;
    std::int32_t HitEffect = 0;
    std::string headportrait;
    std::string writtenwords;
    std::string Skill3DEffcet;
    std::int32_t AppearType = 0;
    static SkillEffectArgs From(const map_skill& cfg);
};

// The particle effect on the caster.
class SkillHandle_Default : public AbstractSkillHandle {
public:
    void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) override;
};

// Shells in an arc from the caster's launch points to the target.
class SkillHandle_Curve : public AbstractSkillHandle {
public:
    static inline float MinDistance = 5.0f;
    void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) override;
    void PlayEffect(UnitRender* unit, const std::shared_ptr<ISkillContext>& context, SkillCurvePoint* points,
                    bool isLimit);
};

// Particles sprayed from where the caster stood towards the target.
class SkillHandle_ParticleEmit : public AbstractSkillHandle {
public:
    void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) override;
    // Aims the particles (velocity over lifetime: dir.x and dir.z times speed, y 1) and answers
    // their flight time, distance / speed.
    static float Trajectory(engine::ParticleSystem* particle, engine::Vector3 startPos,
                            engine::Vector3 endPos, float speed);
};

// The portrait banner over the caster, in the world-map window.
class SkillHandle_UIEffcet : public AbstractSkillHandle {
public:
    static constexpr const char* MapSkillWindow =
        "UIRoot/UICanvas/Normal/MainWindow(Clone)/WorldMapWindow(Clone)";
    void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) override;
    // The world-map window's transform, found again once it is gone; null while it is not open.
    static engine::Transform* SkillRoot();
    static void ResetSkillRoot();
};

// A god-general skill: the banner and, outside boss battles, a large 3D effect.
class SkillHandle_WuShenEffcet : public AbstractSkillHandle {
public:
    static constexpr const char* MapSkillWindow = SkillHandle_UIEffcet::MapSkillWindow;
    void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) override;
};

// A handle made by the scripts from a table with an "Execute" function of (render, context).
class SkillHandle_Lua : public ISkillHandle {
public:
    // A nil table throws Rw::ArgumentNullException("LuaTable"); one without an "Execute"
    // function throws lua::LuaException("Function Cast Defeated : Execute").
    explicit SkillHandle_Lua(const lua::LuaRef& luatable);
    void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) override;

private:
    std::function<void(UnitRender*, const std::shared_ptr<ISkillContext>&)> lua_Execute;
};
