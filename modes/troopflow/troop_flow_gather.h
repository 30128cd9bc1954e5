#pragma once
// The layout of a troop-flow stage from its `type_fb_TroopFlow` rows: hero-side and enemy slot
// records per stage (built once, kept), the slots' positions and angles from their texts, the
// formation offsets of 1 to 9 units in a hero slot, and the 30-frame status refresh count.
// Main thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/caster_ref.h"
#include "modes/troopflow/troop_flow_records.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class Hero;
class TroopFlowSlotHero;
class TroopFlowSlotEnemy;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TroopFlowGather : public AbsComMono {
public:
    using Rows = std::vector<const ::type_fb_TroopFlow*>;

    // Local offsets of n units (1..9) in a hero slot; null for any other count.
    static const std::vector<engine::Vector3>* SlotUnitRelativePos(std::int32_t count);
    // Up to three numbers split on "," (empty parts dropped) written over `into`; none when a part
    // is not a number.
    static std::optional<engine::Vector3> ParseVector(const std::string& text, engine::Vector3 into,
                                                      std::size_t* parts = nullptr);

    // The stage's hero-side records (button types 1, 3, 4, 5), built on the first call that
    // parses; none (and nothing cached) when a row's texts do not parse.
    const SlotBattleUnitList* OnResolverHeroConfig(std::int32_t _fbId, const Rows& _configs);
    const SlotBattleUnitList* OnResolverEnemyConfig(std::int32_t _fbId, const Rows& _configs);
    std::shared_ptr<SlotBattleUnit> OnResolverHeroConfig(std::int32_t _index,
                                                         const ::type_fb_TroopFlow* _config);
    // As the hero form, but a third coordinate is replaced by the enemy start line's z.
    std::shared_ptr<SlotBattleUnit> OnResolverMonsterConfig(std::int32_t _index,
                                                            const ::type_fb_TroopFlow* _config);

    // One frame: every 30th runs the status refresh; answers whether it ran.
    bool CountFrame();
    void updateStatus();

    // ---- the slots (troop_flow_gather_slots.cpp)
    // Lays out stage _fbId: its hero slots, and in the battle scene its (inactive) enemy slots.
    void BuilderSlot(std::int32_t _fbId);
    std::vector<TroopFlowSlotHero*> GetAllHeroSlot() const;
    std::vector<TroopFlowSlotEnemy*> GetAllEnemySlot() const;
    std::int32_t GetAllEnemySlotLen() const { return static_cast<std::int32_t>(mSlotEnemys.size()); }
    // Hero slots whose unit list exists and is not empty.
    std::int32_t GetTroopHeroNum() const;
    void RecycleSlotHero(TroopFlowSlotHero* _hero);
    void RecycleSlotEnemy(TroopFlowSlotEnemy* _enemy);
    void RecycleAllHeroSlot();
    void RecycleAllEnemySlot();
    // The wall heroes of "ChengqiangLeft", "ChengqiangRight", "ChengqiangMid" from monsterIds 0..2
    // (0: none); wallHp is not used.
    void initWall(const std::vector<std::int32_t>& monsterIds, float wallHp);
    void SpawnWallHero(engine::Transform* wall, std::int32_t monsterId);
    void DestroyWallHero(engine::Transform* wall);
    void DestroyWall();
    const std::array<LiveRef<Hero>, 3>& getWallHero() const { return wallheroScript; }

    engine::Ref<TroopFlowSlotHero> mTroopFlowSlotHeroTemplete;
    engine::Ref<TroopFlowSlotEnemy> mTroopFlowSlotEnemyTemplete;
    std::deque<engine::Ref<TroopFlowSlotEnemy>> mSlotEnemyQueue;
    std::vector<engine::Ref<TroopFlowSlotEnemy>> mSlotEnemys;
    std::deque<engine::Ref<TroopFlowSlotHero>> mSlotHeroQueue;
    std::vector<engine::Ref<TroopFlowSlotHero>> mSlotHeros;
    std::array<engine::Ref<engine::GameObject>, 3> walls;
    std::array<LiveRef<Hero>, 3> wallheroScript;
    std::int32_t hIdx = 0;

    std::int32_t intval = 30;
    std::int32_t cnt = 0;
    // The screen-fitted z of the enemy start line (set by the battle flow before a layout).
    float enemyTargetZ = 0.0f;
    std::map<std::int32_t, SlotBattleUnitList> mPlayerGridBattleEnemyMaping;
    std::map<std::int32_t, SlotBattleUnitList> mPlayerGridBattleHeroMaping;
    std::int32_t statusRefreshes = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void FindTemplates();
};
