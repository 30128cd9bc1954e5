// The action mode's entity queries. 200 entities in two camps (Player and Monster domains, seeded
// places on a 40 x 40 ground): GetLatelyEnemy and IsCanAttackEnemy of every entity, as one physics
// step of their modules asks them, against the same strict squared-distance search over packed
// floats. Then hurt records of 10 targets routed through the scene (HP, morale, texts, lock), per
// record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/action_bench_common.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/entity_service.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace {

constexpr int kEntities = 200;

// The fight's entities live in the scene's service, as the scene's records reach them.
struct ActBenchFight {
    ActBenchFight()
        : service((ActScene::EntityService = std::make_unique<EntityService>(), *ActScene::EntityService)) {
        bench::UseBareActTemplates();
        std::mt19937 draw(7);
        std::uniform_real_distribution<float> place(-2000.0f, 2000.0f);
        for (int i = 1; i <= kEntities; ++i) {
            auto r = std::make_shared<AddArpgObjectResponse>();
            r->index = i;
            const bool player = i % 2 == 0;
            r->spriteType = player ? ArpgSpriteType::RoleSprite : ArpgSpriteType::BaseSprite;
            r->teamId = player ? 1 : 2;
            r->initHp = r->maxHp = 1000000;
            r->position = {place(draw), place(draw)};
            r->bodySize = 50.0f;
            r->attackDistance = 300.0f;
            ActEntity* e = service.CreateHero(r->spriteType, r, 1);
            entities.push_back(e);
            xs.push_back(e->Position().x);
            zs.push_back(e->Position().z);
            teams.push_back(static_cast<std::int32_t>(r->teamId));
        }
    }
    ~ActBenchFight() {
        service.OnRelease();
        ActScene::EntityService.reset();
    }

    engine::Player player;
    EntityService& service;
    std::vector<ActEntity*> entities;
    std::vector<float> xs, zs;
    std::vector<std::int32_t> teams;
};

void BM_GetLatelyEnemy(benchmark::State& state) {
    ActBenchFight fight;
    for (auto _ : state) {
        for (ActEntity* e : fight.entities)
            benchmark::DoNotOptimize(fight.service.GetLatelyEnemy(e));
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_GetLatelyEnemy);

void BM_IsCanAttackEnemy(benchmark::State& state) {
    ActBenchFight fight;
    for (auto _ : state) {
        for (ActEntity* e : fight.entities)
            benchmark::DoNotOptimize(fight.service.IsCanAttackEnemy(e));
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_IsCanAttackEnemy);

// The same search with the places packed: reach (body 0.5 + attack 3.0) squared, strict, the
// closest of another team.
void BM_PackedClosestEnemy(benchmark::State& state) {
    ActBenchFight fight;
    const float reach = (0.5f + 3.0f) * (0.5f + 3.0f);
    for (auto _ : state) {
        for (int i = 0; i < kEntities; ++i) {
            benchmark::DoNotOptimize(bench::PackedClosestOtherTeam(fight.xs, fight.zs, fight.teams,
                                                                   static_cast<std::size_t>(i), reach));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_PackedClosestEnemy);

void BM_HurtRecordOfTenTargets(benchmark::State& state) {
    ActBenchFight fight;
    engine::GameObject* root = engine::GameObject::Create("ActBossScene");
    auto* scene = root->AddComponent<BossActSceneController>();
    ActGameModel::Model = std::make_unique<ActGameModel>();
    ActGameModel::MyRoleIndex = 2;
    std::int64_t hp = 1000000;
    for (auto _ : state) {
        auto r = std::make_shared<ArpgAttackResponse>();
        r->attacker = 2;
        r->atkType = ArpgAttackType::Hurt;
        hp -= 1;
        for (int t = 0; t < 10; ++t) {
            auto target = std::make_shared<ArgpTarget>();
            target->index = 1 + 2 * t;
            target->loss = 1234;
            target->initHp = hp;
            target->maxHp = 1000000;
            target->attackTypes = {ArpgHurtType::Hit};
            r->targets.push_back(std::move(target));
        }
        scene->OnSyncAttack(SyncType::Attack, r);
    }
    ActGameModel::Model.reset();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HurtRecordOfTenTargets);

}  // namespace

BENCHMARK_MAIN();
