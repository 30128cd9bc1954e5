#pragma once
// The component on a slot's model root ("model"): the unit record of the slot (unit id, type,
// levels) and the one to nine pooled figures that show it, laid out around the slot centre. It
// loads and lays out the figures, exchanges units between two slots, answers whether two slots
// can merge, plays the unit's effects and saves every change of the record into the saved team.
// Loads that finish after a newer InitModels (a higher patch_id) are discarded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/global_data.h"
#include "battle/units/skill_level.h"
#include "foundation/patch/patch_hook.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class Hero;
class HeroSkinCollection;
class ScriptBinder;
class hero;
namespace engine {
class GameObject;
}

class SlotModel : public AbsComMono {
public:
    using AttrTable = GlobalData::AttrTable;
    // (unit id, the last figure's Hero or none, this model).
    using InitCallback = std::function<void(std::int32_t, Hero*, SlotModel*)>;
    // (unit id, the figure's Hero).
    using SoldierCallback = std::function<void(std::int32_t, Hero*)>;

    // The figures' local positions (x, z) by count, in request order; y is 1.
    static const std::vector<engine::Vector3>& FigurePositions(std::int32_t count);

    static void BindScript(ScriptBinder& b);

    void Init(std::int32_t tId, std::int32_t showid, bool isemeny, std::int32_t lv, std::int32_t degree,
              std::int32_t quality, std::int32_t starLv, std::int32_t slotId, std::int32_t breachLv,
              bool bBornAni, std::shared_ptr<AttrTable> retainAttrs,
              std::shared_ptr<std::vector<SkillLevel>> strAddSkill, InitCallback callback, float hp_percent);
    // Replaces the unit and its figures; the callback is called once, after the last figure, or
    // at once with none for an empty unit, one without a row or a figure count outside 1..9, or
    // when the last figure cannot be had. A call overtaken by a newer one stays silent.
    void InitModels(std::int32_t tid, std::int32_t showid, bool isemeny, std::int32_t lv, std::int32_t degree,
                    std::int32_t quality, std::int32_t starLv, std::int32_t breachLv, InitCallback callback,
                    bool bBornAni);
    void OnCreateSoldier(std::int32_t pid, engine::Vector3 pos, const ::hero* tbHero, std::int32_t modelTid,
                         SoldierCallback callback);
    void OnCreateSoldierCallback(engine::GameObject* soldier, const std::string& modelName,
                                 engine::Vector3 pos, const ::hero* tbHero,
                                 std::shared_ptr<HeroSkinCollection> skinId, std::int32_t modelTid,
                                 SoldierCallback callback);
    // Exchanges the units of the two slots; the figures move over without being rebuilt.
    void Switch(SlotModel* sm, bool bBornAni);
    // Same unit id above 0 at the same level.
    bool CanCompound(const SlotModel& other) const;
    bool IsBelongSlot(std::int32_t id) const;
    void PlayAttrsAddEffect(AttrEnum attrName);
    void PlayGetSkillEffect(std::int32_t skillId);
    void PlayCompoundEffect();
    // The effect under the slot root.
    void PlayEffect(const std::string& aname, bool autoRecycle);

    void OnDisable() override;

    std::int32_t slotId = 0;
    std::int32_t modelTid = 0;
    std::int32_t modelType = 0;
    std::int32_t modelKind = 0;
    // Properties of plain storage: read and written as they are.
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

private:
    void SaveAndLabel();
};
