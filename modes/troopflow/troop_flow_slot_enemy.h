#pragma once
// An enemy slot: the invisible release point at the far end of one enemy lane (its config
// `slotIndex`). Each build releases one enemy sprite of monster 800007 into the lane's next free
// cell; the slot also tells the scripts whether another may be released and raises the level of
// the lane's queued enemies. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "modes/troopflow/troop_flow_slot.h"
#include "util/observer_dictionary.h"

class hero;
class monster;
class TroopEnemySprite;

class TroopFlowSlotEnemy : public AbsTroopFlowSlot {
public:
    static constexpr std::int32_t kEnemyMonsterId = 800007;
    // Soldier types of GetAttributesByLevel.
    static constexpr std::int32_t kSoldierHero = 1;
    static constexpr std::int32_t kSoldierMonster = 5;

    enTroopFlowSlotClassify slotType() const override { return enTroopFlowSlotClassify::Enemey; }
    std::vector<ICharacter*> OnBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                         std::int32_t _modelDegree, std::int32_t _modelQualityLv,
                                         std::int32_t _modelStarLv, std::int32_t _modelBreachLv,
                                         bool _bBornAni) override;
    std::vector<ICharacter*> OnTroopBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                              std::int32_t _modelDegree, std::int32_t _modelQualityLv,
                                              std::int32_t _modelStarLv, std::int32_t _modelBreachLv,
                                              bool _bBornAni, std::int32_t line, float offsetTime,
                                              std::int32_t batchNum) override;

    // The lane's free cell still lies before the slot and its queue is below the bound.
    bool enableBornEnemy();
    // 1101 to 1199 enemies alive in the mode.
    static bool WillMaxEnemy();
    void UpdateEnemyAttriData(std::int32_t Lv);
    float GetEnemyAttriData(std::int32_t Lv);
    static float GetAttributeEquationByPve(float attrBase, float attrPlus, std::int32_t level);
    static std::optional<ObserverDictionary> GetAttributesByLevel(std::int32_t cfgId,
                                                                  std::int32_t soldierType,
                                                                  std::int32_t level);
    // For a hero row the per-level entries (attack, defence, HP) are 0: the hero table has no
    // per-level columns.
    static std::optional<ObserverDictionary> GetAttributesByLevel(const ::hero* hero_cfg,
                                                                  const ::monster* monster_cfg,
                                                                  std::int32_t soldierType,
                                                                  std::int32_t level);
    void loadSpiderModelMini(const ::monster*, const std::function<void()>&) {}

    // Puts a released plane into the lane (R3 to R9); the pool's delivery calls it. False, with
    // nothing counted, when the object is missing or the lane has no free cell.
    bool Release(engine::GameObject* plane, bool timed, std::int32_t line, float offsetTime,
                 std::int32_t batchNum);

    std::vector<TroopEnemySprite*>* enemy_list = nullptr;

private:
    void Pop(bool timed, std::int32_t line, float offsetTime, std::int32_t batchNum);
};
