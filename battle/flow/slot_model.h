#pragma once
// The component on a slot's model root: the unit record of the slot (unit id, type, levels) and
// the figures that show it. Every change of the record is saved into the formation's saved team.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/units/global_data.h"
#include "battle/units/skill_level.h"
#include "foundation/patch/patch_hook.h"
#include "util/abs_com_mono.h"

class Hero;
class ScriptBinder;

class SlotModel : public AbsComMono {
public:
    using AttrTable = GlobalData::AttrTable;
    // (unit id, the last figure's Hero or none, this model).
    using InitCallback = std::function<void(std::int32_t, Hero*, SlotModel*)>;

    static void BindScript(ScriptBinder& b);

    void Init(std::int32_t tId, std::int32_t showid, bool isemeny, std::int32_t lv, std::int32_t degree,
              std::int32_t quality, std::int32_t starLv, std::int32_t slotId, std::int32_t breachLv,
              bool bBornAni, std::shared_ptr<AttrTable> retainAttrs,
              std::shared_ptr<std::vector<SkillLevel>> strAddSkill, InitCallback callback, float hp_percent);
    void InitModels(std::int32_t tid, std::int32_t showid, bool isemeny, std::int32_t lv, std::int32_t degree,
                    std::int32_t quality, std::int32_t starLv, std::int32_t breachLv, InitCallback callback,
                    bool bBornAni);
    // Same unit id above 0 at the same level.
    bool CanCompound(const SlotModel& other) const;
    bool IsBelongSlot(std::int32_t id) const { return id == slotId; }

    std::int32_t slotId = 0;
    std::int32_t modelTid = 0;
    std::int32_t modelType = 0;
    std::int32_t modelKind = 0;
    std::int32_t modelStarLv = 0;
    std::int32_t modelLv = 0;
    std::int32_t modelQualityLv = 0;
    std::int32_t modelBreachLv = 0;
    std::int32_t modelDegree = 0;
    std::shared_ptr<AttrTable> retainAttrs;
    float hp_percent = 1.0f;
    std::shared_ptr<std::vector<SkillLevel>> strAddSkill;
    bool bPlayBornAni = false;
    bool isEnemy = false;
    std::int32_t patch_id = 0;
};
