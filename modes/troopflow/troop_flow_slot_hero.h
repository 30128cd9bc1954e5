#pragma once
// A hero slot in front of the wall: the scripts build units in it; it takes the unit model from
// the pool, places up to nine copies in a fixed formation inside the slot and makes a Hero on each,
// standing still with navigation off until the engagement test starts them. It shows its state as
// a slot status (its material), tells how far its unit reaches, and in the city's wall-build
// scene carries the wall building's record. TroopHero is a wall machine whose aiming part pitches
// toward its target. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/caster_ref.h"
#include "battle/units/hero.h"
#include "modes/troopflow/troop_flow_slot.h"

class WallBuildComponent;
class WallBuildVo;

class TroopFlowSlotHero : public AbsTroopFlowSlot {
public:
    enTroopFlowSlotClassify slotType() const override { return enTroopFlowSlotClassify::Hero; }
    std::vector<ICharacter*> OnBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                         std::int32_t _modelDegree, std::int32_t _modelQualityLv,
                                         std::int32_t _modelStarLv, std::int32_t _modelBreachLv,
                                         bool _bBornAni) override;
    // One unit per offset from the (inactive) template copy; appended to `result`.
    void loadSolider(std::vector<LiveRef<Hero>>& result, const std::vector<engine::Vector3>& poses,
                     engine::GameObject* soldier, const ::hero* tbHero, bool _bBornAni);
    void SetAnimSpeed(engine::GameObject* soldier, Hero* heroScript);
    void playAnim(Hero*, bool) {}
    // Model 1402: skill 190008's Range; 1401: skill 190007's; any other model 0.
    static float GetSkillRange(std::int32_t modelId);
    bool checkDie() const;
    void updateStatus();
    void setBuildVo(std::shared_ptr<WallBuildVo> _buildvo);
    WallBuildComponent* GetWallBuildCom(std::int32_t id);

    // The units of the last build: set when it starts, filled when the model arrives; none before
    // the first build.
    std::shared_ptr<std::vector<LiveRef<Hero>>> hero_list;
    LiveRef<Hero> curHero;
    bool isLock = true;
};

class TroopHero : public Hero {
public:
    // posz x (-6) - 120 degrees.
    static float getRation(float posz);
    void setModelRation();

    bool enbleRation = false;
    engine::Ref<engine::Transform> raTrans;

protected:
    void Start() override;
};
