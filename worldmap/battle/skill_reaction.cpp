/*
 * Turns a cast into an animation, an optional battle log entry and a queued skill context, in that
 * order. The later steps need more than the earlier ones, so a false result can still mean that
 * the animation was played and the log written.
 */
#include "worldmap/battle/skill_reaction.h"

#include <memory>

#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_render.h"

bool MapSkillReaction::OnPlaySkill(UnitRender& render, std::int32_t skillId, std::int32_t targetId) {
    RW_PATCH_STATIC(MapSkillReaction, OnPlaySkill, render, skillId, targetId);
    const map_skill* cfg = DataManager::Instance().GetMapSkill(skillId);
    if (!cfg) return false;
    if (!cfg->ModelActionID.empty()) render.PlayAnimation(cfg->ModelActionID, false);
    UnitControl* control = render.Control();
    BattleLogic* room = control ? control->logic : nullptr;
    if (!room) return false;
    // Logged before the target lookup, so the entry carries the raw targetId even when that unit
    // has already left the room.
    if (cfg->SkillType == 2 && room->IsFocus())
        room->BattleLog(3, control->index(), targetId, 0, 0, cfg->SkillNameId, 0, 0);
    UnitControl* target = room->ControlMgr().GetControlById(targetId);
    if (!target) return false;
    auto context = std::make_shared<SkillContextDefault>();
    context->SetInvalid(false);
    context->SetSkillId(skillId);
    context->SetUserId(control->index());
    context->SetUserPos(control->Position());
    context->SetTargetID(targetId);
    context->SetTargetPos(target->Position());
    context->SetAwaitTime(0.0f);
    room->skillEnv().Add(control->index(), std::move(context));
    return true;
}
