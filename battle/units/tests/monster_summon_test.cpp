// A summoning zone's enemies as they arrive from the model pool: set up from the zone's monster
// row under the battle's enemy side, alive for the zone's summon time, with the zone's effect.
#include <gtest/gtest.h>

#include "assets/pool_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/monster_spawn.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "platform/core/transform.h"

namespace {

class MonsterSummonTest : public units_test::UnitSetupFixture {};

// Runs one arrival through OnSummoned with a summon time of 10 s and effect 500002, then a second
// one without a model.
TEST_F(MonsterSummonTest, ASummonedModelBecomesAnEnemyOfTheRowThatLivesItsSummonTime) {
    Use(DataManager::Instance().monsterData, dmtest::ListOf<::monster>([](::monster& m) {
            m.Id = 101;
            m.model = "Wolf";
            m.attBase = 20.0f;
            m.hpBase = 300.0f;
            m.defBase = 5.0f;
        }));
    FreshIndexes();
    auto* side = engine::GameObject::Create("EnemySpawn");
    // Set before the arrival, since the enemy is hung under the flow's spawn transform.
    flow->spawn = side->GetTransform();
    auto* model = engine::GameObject::Create("Wolf");
    MonsterSpawn::OnSummoned(model, DataManager::Instance().GetMonsterById(101), 10.0f, 500002, {3, 0, 4},
                             {0, 0, -1});

    Enemy* enemy = FastCasterCacheExtend::FastGetCache<Enemy>(model);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->BSummon());
    EXPECT_FLOAT_EQ(enemy->SummonTime(), 10.0f);
    EXPECT_EQ(model->GetTransform()->Parent(), side->GetTransform());
    EXPECT_EQ(model->GetTransform()->Position(), (engine::Vector3{3, 0, 4}));
    // Compared with a tolerance because the direction is stored as a rotation and read back from
    // it.
    EXPECT_NEAR(model->GetTransform()->Forward().z, -1.0f, 1e-5f);
    // The hash is built from the row's model name together with "Enemy", so the unit carries the
    // key of the pool its model belongs to.
    EXPECT_EQ(enemy->modelPoolHash, PoolManager::KeyHash(PoolManager::GetModelCacheKey("Wolf", "Enemy")));
    EXPECT_EQ(enemy->dictAttrsData.Get(AttrEnum::attBase) > 0.0f, true) << "set up from the row";
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(BattleLinks::Presentation().ShownEffects().empty());
    EXPECT_EQ(BattleLinks::Presentation().ShownEffects().back(), 500002);

    // The row is valid and the effect is 1, a different number from before, so a last entry of
    // 500002 proves that the missing model stopped the effect too.
    MonsterSpawn::OnSummoned(nullptr, DataManager::Instance().GetMonsterById(101), 10.0f, 1, {}, {});
    EXPECT_EQ(BattleLinks::Presentation().ShownEffects().back(), 500002) << "no model: nothing";
}

}  // namespace
