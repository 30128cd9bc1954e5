/*
 * Turns a played skill into its visible answer in steps that need more and more context. The model
 * action needs only the skill's row, the log line needs the unit's room, and the skill context
 * also needs a target registered there. Each missing piece ends the reaction but keeps the steps
 * already done.
 */
#include "worldmap/battle/render_seams.h"

#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_control_mgr.h"
#include "worldmap/battle/unit_render.h"

void UnitRenderSeams::PlaySkillReaction(UnitRender& render, std::int32_t skillId, std::int32_t targetId) {
    RW_PATCH_STATIC(UnitRenderSeams, PlaySkillReaction, render, skillId, targetId);
    const ::map_skill* cfg = DataManager::Instance().GetMapSkill(skillId);
    if (!cfg) return;
    if (!cfg->ModelActionID.empty()) render.PlayAnimation(cfg->ModelActionID, false);
    UnitControl* control = render.Control();
    BattleLogic* room = control ? control->logic : nullptr;
    if (!room) return;
    // Only skills of type 2 are logged, and only for the focused room.
    if (cfg->SkillType == 2 && room->IsFocus())
        room->BattleLog(3, control->index(), targetId, 0, 0, cfg->SkillNameId, 0, 0);
    UnitControl* target = room->ControlMgr().GetControlById(targetId);
    if (!target) return;
    // Both positions are copied now, so later movement doesn't change this context.
    RenderSkillContext context;
    context.SkillId = skillId;
    context.UserId = control->index();
    context.UserPos = control->Position();
    context.TargetID = targetId;
    context.TargetPos = target->Position();
    context.AwaitTime = 0.0f;
    if (AddSkillContext) AddSkillContext(*room, control->index(), context);
}
