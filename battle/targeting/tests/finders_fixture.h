#pragma once
// The targeting fixture with the grid initialised, the grid's frame component made (so every
// frame of a fight empties the per-slot targets) and fighters that may carry a hero row.

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/targeting/target_filters.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "config/generated/records/hero.h"

namespace finders_test {

using engine::Vector3;
using targeting_test::UnitSpec;
using Units = FasterFindTargetMgr::Units;

class Fighter : public targeting_test::Unit {
public:
    bool HasTbHero() override { return tbHero != nullptr; }
};

inline FindTargetRangeType Filter(std::string_view text) {
    return FindTargetRangeType::Parse(text);
}

class FindersFixture : public targeting_test::TargetingFixture {
protected:
    FindersFixture() {
        IndexTable::InitIndexTable(49, 49);
        IndexTableMgr::instance();
    }
    ~FindersFixture() override { FasterFindTargetMgr::EndBattleClearAll(); }

    // A fighter at pos; it enters its side's cell.
    Fighter* Add(Vector3 pos, UnitSpec spec = {}) {
        auto* go = engine::GameObject::Create(spec.hero ? "hero" : "enemy");
        go->SetLayer(spec.hero ? targeting_test::kSoldierLayer : targeting_test::kEnemyLayer);
        go->GetTransform()->SetPosition(pos);
        objects.push_back(go);
        auto* unit = FakeBehaviourManager::AddComponent<Fighter>(go);
        unit->hero = spec.hero;
        unit->slotId = spec.slot;
        unit->kind = spec.kind;
        unit->route = spec.route;
        unit->SetCharacterType(spec.type);
        unit->maxHp = 100.0f;
        unit->SetHp(100.0f);
        return unit;
    }
    Fighter* Enemy(Vector3 pos, std::int32_t slot = 1) { return Add(pos, {.hero = false, .slot = slot}); }
    Fighter* Hero(Vector3 pos, std::int32_t slot = 1) { return Add(pos, {.hero = true, .slot = slot}); }

    // A hero row owned by the test.
    const hero* Row(std::int32_t id, std::int32_t type = 1, std::int32_t career = 0,
                    std::int32_t fiveAttr = 0) {
        auto row = std::make_unique<hero>();
        row->Id = id;
        row->type = type;
        row->career = career;
        row->fiveAttr = fiveAttr;
        rows.push_back(std::move(row));
        return rows.back().get();
    }

    const FindTargetRangeType anyEnemy = Filter("1&0&0");
    const FindTargetRangeType anyFriend = Filter("2&0&0");
    std::vector<std::unique_ptr<hero>> rows;
};

}  // namespace finders_test
