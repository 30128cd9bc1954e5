/*
 * Turns each hero and monster row into a short-lived unit, prints its base values and destroys it
 * before the next row. The units are built against global state: the battle flow link is a stub
 * for the length of the run, and the cached attributes of Hero and Enemy are cleared on both sides
 * of it.
 */
#include "app/gameclient/unit_demo.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "battle/flow/flow_links.h"
#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "platform/core/game_object.h"

namespace gameclient {

namespace {

constexpr std::int32_t kDemoLevel = 5;

// A stage battle while the demo builds its units.
class DemoStage : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override { return true; }
    std::int32_t gameType() const override { return BattleModes::PVE; }
};

void PrintUnit(std::FILE* out, FakeCharacter& unit) {
    // An attribute the unit does not have prints as 0 instead of stopping the run.
    const auto value = [&](AttrEnum key) {
        float v = 0.0f;
        return unit.dictAttrsData.TryGetValue(key, v) ? v : 0.0f;
    };
    std::fputs(
        fmt::format("unit {} level {} attBase {} defBase {} hpBase {} maxHp {}\n", unit.ModelId(), unit.level,
                    value(AttrEnum::attBase), value(AttrEnum::defBase), value(AttrEnum::hpBase), unit.maxHp)
            .c_str(),
        out);
}

}  // namespace

void PrintDemoUnits(std::FILE* out) {
    DataManager& dm = DataManager::Instance();
    // Set before the first unit is created, so code that asks for the flow during InitData() gets
    // the stub's answers.
    BattleLinks::SetFlow(std::make_shared<DemoStage>());
    Hero::CleanCachedAttr();
    Enemy::CleanCachedAttr();
    // A table that was not loaded is skipped, and the monsters are still printed.
    if (dm.heroData)
        for (const auto& row : *dm.heroData) {
            engine::GameObject* go = engine::GameObject::Create("DemoHero");
            Hero* hero = FakeBehaviourManager::AddComponent<Hero>(go);
            hero->InitData(row.get(), row->model, 0, kDemoLevel, 1, row->heroQuality, 1, 1, 0, {},
                           std::make_shared<HeroSkinCollection>(row->Id), nullptr, nullptr, 1.0f,
                           CharacterHpType::Character);
            // The printed values are read from the unit after this update, so it has to come
            // before PrintUnit().
            hero->UpdateFightAttrs();
            PrintUnit(out, *hero);
            // Destroyed at once rather than at the end of a frame, since no frame runs inside this
            // loop.
            engine::Object::DestroyImmediate(go);
        }
    if (dm.monsterData)
        for (const auto& row : *dm.monsterData) {
            engine::GameObject* go = engine::GameObject::Create("DemoMonster");
            Enemy* enemy = FakeBehaviourManager::AddComponent<Enemy>(go);
            // The hero gets its level as an InitData() argument; here it goes into the field, and
            // before the call, so that InitData() can see it.
            enemy->level = kDemoLevel;
            enemy->InitData(row.get(), row->model, 0, 1, 1, {}, nullptr, nullptr, 1.0f,
                            CharacterHpType::Soldier);
            PrintUnit(out, *enemy);
            engine::Object::DestroyImmediate(go);
        }
    // Drops what was cached under the stub, so later battles do not start from the demo's values.
    Hero::CleanCachedAttr();
    Enemy::CleanCachedAttr();
    // The flow's own links back (as its start-up installs them), so the stage that follows reads the
    // real controllers.
    BattleLinks::SetFlow(std::make_shared<FlowLinks>());
}

}  // namespace gameclient
