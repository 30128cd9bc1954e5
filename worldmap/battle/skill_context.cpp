/*
 * Looks up a skill's config row on first read and then reuses the pointer.
 */
#include "worldmap/battle/skill_context.h"

#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"

const map_skill* SkillContextDefault::Cfg() {
    RW_PATCH(SkillContextDefault, Cfg);
    if (!m_cfg) m_cfg = DataManager::Instance().GetMapSkill(m_SkillId);
    return m_cfg;
}
