// Where the scripts' wall archers and small spiders stand: two archers of monster 300103 one to each
// side of the given point, 3 further on, moved by the offset, listed on the controller and noted at
// the index (the one placed last stays); a spider at its point under the enemy root, its model
// name unchanged and its level the pooled unit's; a model that does not come is skipped quietly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "config/generated/records/monster.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// Every test starts with its own controller, enemy manager, enemy root and two monster rows. The
// pool hook is a member, so it is already installed when the constructor body runs and no spawn
// can get past it.
class WallArcherSpiderTest : public flow_test::FlowFixture {
protected:
    WallArcherSpiderTest() {
        ctrl = MakeCtrl();
        GameCtrl::instance = ctrl;
        PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        manager = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        root = engine::GameObject::Create("EnemySpawn")->GetTransform();
        // Off the origin on purpose: with the root at z 100 a world position cannot pass for the
        // local one that the spider test compares.
        root->SetPosition({0.0f, 0.0f, 100.0f});
        ctrl->enemySpawn = root;
        // The archer's order 2 has to turn up in its model name (WallArcher2), while the spider's
        // order 3 must not, so the two rows tell both naming rules apart. Id 4040 has no row here,
        // which the last test relies on.
        Use(DataManager::Instance().monsterData, dmtest::ListOf<::monster>(
                                                     [](::monster& m) {
                                                         m.Id = 300103;
                                                         m.model = "WallArcher";
                                                         m.type = 2;
                                                         m.soldierOrder = 2;
                                                         m.hpBase = 100.0f;
                                                     },
                                                     [](::monster& m) {
                                                         m.Id = 30020;
                                                         m.model = "SpiderMini";
                                                         m.type = 2;
                                                         m.soldierOrder = 3;
                                                         m.hpBase = 10.0f;
                                                     }));
        // Held requests let a test answer in an order of its choice, or with no model at all.
        // Without this each request would be answered inside the spawn call.
        pool.hold = true;
    }
    // These statics outlive the fixture, so they are emptied before the next test builds its own
    // manager and pool.
    ~WallArcherSpiderTest() override {
        EnemyManager::instance = nullptr;
        PoolManager::Instance = nullptr;
    }
    static void ExpectAt(engine::Vector3 got, engine::Vector3 want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
    }

    GameCtrl* ctrl = nullptr;
    EnemyManager* manager = nullptr;
    engine::Transform* root = nullptr;
    flow_test::HeldPool pool;
    flow_test::LogCapture log;
};

TEST_F(WallArcherSpiderTest, TwoArchersStandBesideThePointThreeOnMovedByTheOffset) {
    struct Case {
        engine::Vector3 pos, offset, left, right;
    };
    // In the second case pos plus offset is (2.5, 0, -2). Three further along z gives z 1, and one
    // to each side gives x 1.5 and 3.5.
    const Case cases[] = {
        {{0, 10, 0}, {0, 0, 0}, {-1, 10, 3}, {1, 10, 3}},
        {{2, 1, -4}, {0.5f, -1, 2}, {1.5f, 0, 1}, {3.5f, 0, 1}},
    };
    // The wall has its own z of 40, so the local positions of the archers and the world position
    // noted at the index differ and can be checked separately.
    engine::Transform* wall = engine::GameObject::Create("WallTop")->GetTransform();
    wall->SetPosition({0.0f, 0.0f, 40.0f});
    const std::string model = GameCtrl::ModelVariantName("WallArcher2") + "Enemy";
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index));
        // Both cases share one controller and one pool, so leftovers of the first would spoil the
        // counts and the request numbers of the second.
        ctrl->wallArcherList.clear();
        pool.requests.clear();
        // The index is raised before the call, so the cases use 1 and 2, and the lookup in
        // dicPoses below reads the same value.
        manager->CreateWallArcher(wall, c.pos, c.offset, ++index);
        ASSERT_EQ(pool.requests.size(), 2u);
        EXPECT_EQ(pool.requests[0].name, model) << "the soldier's order is part of the model";
        // The second archer's model comes first: the first one placed last holds the index.
        engine::GameObject* right = pool.Answer(1);
        engine::GameObject* left = pool.Answer(0);
        // The list follows the order in which the models arrive, not the order of the requests:
        // the right archer was answered first and is entry 0.
        ASSERT_EQ(ctrl->wallArcherList.size(), 2u);
        EXPECT_EQ(ctrl->wallArcherList[0].Get(), right);
        EXPECT_EQ(ctrl->wallArcherList[1].Get(), left);
        for (auto [go, want] : {std::pair{left, c.left}, std::pair{right, c.right}}) {
            engine::Transform* tr = go->GetTransform();
            EXPECT_EQ(tr->Parent(), wall);
            ExpectAt(tr->LocalPosition(), want, go == left ? "archer 0" : "archer 1");
            ExpectAt(tr->LocalEulerAngles(), {0, 180, 0}, "faces the player");
            EXPECT_TRUE(go->ActiveSelf());
            // The objects made by Answer carry no Enemy, so finding one in the cache shows that
            // placing the archer added it.
            Enemy* enemy = FastCasterCacheExtend::FastGetCache<Enemy>(go);
            ASSERT_NE(enemy, nullptr);
            EXPECT_EQ(enemy->slotId, 155);
        }
        // The noted pose is in world space: for the first case (-1, 10, 3) on the wall at z 40
        // becomes (-1, 10, 43). The left archer is expected because its model was answered last.
        ExpectAt(manager->dicPoses.at(index), c.left + engine::Vector3{0, 0, 40}, "the index holds archer 0");
    }
}

TEST_F(WallArcherSpiderTest, ASpiderStandsAtItsPointUnderTheEnemyRootWithItsLevelAsPooled) {
    // Emptied first so that the check at the end speaks for the spider alone.
    manager->dicPoses.clear();
    manager->SpawnSpiderMini(30020, {1.5f, 0.0f, -2.0f});
    ASSERT_EQ(pool.requests.size(), 1u);
    EXPECT_EQ(pool.requests[0].name, "SpiderMiniEnemy") << "no order and no variant in its model";
    // Built by hand instead of through Answer, because the object must already be inactive and own
    // an Enemy with a known level when the callback receives it, as a reused unit would.
    engine::GameObject* go = engine::GameObject::Create("SpiderMini");
    go->SetActive(false);
    Enemy* pooled = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
    ASSERT_NE(pooled, nullptr);
    pooled->level = 9;
    pool.requests[0].callback(go);
    engine::Transform* tr = go->GetTransform();
    EXPECT_EQ(tr->Parent(), root);
    ExpectAt(tr->LocalPosition(), {1.5f, 0.0f, -2.0f}, "spider");
    ExpectAt(tr->LocalEulerAngles(), {0, 180, 0}, "spider");
    EXPECT_TRUE(go->ActiveSelf());
    Enemy* enemy = FastCasterCacheExtend::FastGetCache<Enemy>(go);
    // The same component must come back: a second Enemy on the object would lose the pooled level
    // of 9.
    ASSERT_EQ(enemy, pooled);
    EXPECT_EQ(enemy->level, 9);
    EXPECT_EQ(enemy->slotId, 1);
    EXPECT_TRUE(manager->dicPoses.empty());
}

TEST_F(WallArcherSpiderTest, AModelThatDoesNotComeIsSkippedWithoutAWord) {
    manager->CreateWallArcher(root, {}, {}, 1);
    manager->SpawnSpiderMini(30020, {});
    manager->SpawnSpiderMini(4040, {});  // no monster row: nothing asked
    // Two requests for the archers and one for the spider. The unknown id adds none, since without
    // a row there is no model name to ask for.
    ASSERT_EQ(pool.requests.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        pool.Answer(i, false);
    EXPECT_TRUE(ctrl->wallArcherList.empty());
    // The root serves as the archers' wall and as the spider's parent, so one child count covers
    // both spawns.
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_TRUE(manager->dicPoses.empty());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
