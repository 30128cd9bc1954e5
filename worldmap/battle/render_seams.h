#pragma once
// What the unit renders reach through hooks installed by the libraries that show heads and play
// map-battle skills: the head widget of a render (HP bar, morale, power, buffs, hurt texts), and
// the skill environment of a room that plays a skill's effects. Without a hook a render shows no
// head and plays no skill effect; everything else of the render works the same.

#include <cstdint>
#include <functional>

#include "platform/math/vector3.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/unit_model.h"

class BattleLogic;
class UnitRender;

// The head widget of one render, as the renders drive it.
class IRenderHead {
public:
    virtual ~IRenderHead() = default;
    virtual void SetMorale(std::int32_t morale) = 0;
    virtual void SetPower(std::int32_t power) = 0;
    virtual void UpdateHeadHp(std::int64_t hp, std::int64_t maxHp, std::int64_t loss,
                              AttackType attackType) = 0;
    virtual void ClearBuff() = 0;
    virtual void OnChangedBuff(const ArmyBuffInfo& buffInfo) = 0;
    virtual void ShowHeadHP(bool isShow, bool isShowIcon) = 0;
    virtual void SetHeadSize(float size) = 0;
    virtual void ClearHurtText() = 0;
    virtual void SetMoraleImageFillAmount(std::int32_t curVal) = 0;
    virtual void LateUpdate(float dt) = 0;
    // The head goes away with its unit (death).
    virtual void Release() = 0;
};

// A played skill as the room's skill environment takes it.
struct RenderSkillContext {
    std::int32_t SkillId = 0;
    std::int32_t UserId = 0;
    engine::Vector3 UserPos{};
    std::int32_t TargetID = 0;
    engine::Vector3 TargetPos{};
    float AwaitTime = 0.0f;
};

class UnitRenderSeams {
public:
    UnitRenderSeams() = delete;

    // The head module of a render (made on first use), or null where no head library runs.
    static inline std::function<IRenderHead*(UnitRender&)> HeadModuleOf;
    // Adds the context to the room's skill environment under the user's index.
    static inline std::function<void(BattleLogic&, std::int32_t, const RenderSkillContext&)> AddSkillContext;

    static IRenderHead* Head(UnitRender& render) { return HeadModuleOf ? HeadModuleOf(render) : nullptr; }
    // The answer of the army, monster and world-boss renders to a played skill: the skill's model
    // action, the focused room's log line of type 3, and the skill context for its target.
    static void PlaySkillReaction(UnitRender& render, std::int32_t skillId, std::int32_t targetId);
};
