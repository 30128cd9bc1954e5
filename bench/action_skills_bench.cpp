// The action mode's skill hot paths. 200 entities in two camps (seeded places on a 40 x 40 ground),
// each with its body-box module: one physics step of every module (the reach test that drives the
// ring's pulse and, for the boss-like half, the closest enemy that carries the marker), against the
// same strict squared-distance tests over packed floats. Then a volley of 100 projectiles in flight
// moved one frame (arc point, turn, place), against the plain arc evaluation into packed points.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/action_bench_common.h"
#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/map_effect.h"
#include "modes/action/act_box_size_module.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/act_skill_projectiles.h"
#include "modes/action/entity_service.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "worldmap/core/map/map_effect.h"

namespace {

constexpr int kSkillEntities = 200;
constexpr int kVolley = 100;

struct SkillBenchFight {
    SkillBenchFight()
        : service((ActScene::EntityService = std::make_unique<EntityService>(), *ActScene::EntityService)) {
        ActModuleRegistry::Register<ActBoxSizeModule>();
        bench::UseBareActTemplates();
        std::mt19937 draw(11);
        std::uniform_real_distribution<float> place(-2000.0f, 2000.0f);
        for (int i = 1; i <= kSkillEntities; ++i) {
            auto r = std::make_shared<AddArpgObjectResponse>();
            r->index = i;
            const bool player = i % 2 == 0;
            r->spriteType = player ? ArpgSpriteType::RoleSprite : ArpgSpriteType::BossSprite;
            r->teamId = player ? 1 : 2;
            r->initHp = r->maxHp = 1000000;
            r->position = {place(draw), place(draw)};
            r->bodySize = 50.0f;
            r->attackDistance = 300.0f;
            ActEntity* e = service.CreateHero(r->spriteType, r, 1);
            boxes.push_back(e->GetModule<ActBoxSizeModule>());
            xs.push_back(e->Position().x);
            zs.push_back(e->Position().z);
            teams.push_back(static_cast<std::int32_t>(r->teamId));
            marks.push_back(boxes.back() && boxes.back()->ackFlagEffectId > 0);
        }
    }
    ~SkillBenchFight() {
        service.OnRelease();
        ActScene::EntityService.reset();
    }

    engine::Player player;
    EntityService& service;
    std::vector<ActBoxSizeModule*> boxes;
    std::vector<float> xs, zs;
    std::vector<std::int32_t> teams;
    std::vector<bool> marks;
};

void BM_BoxSizePhysicsStep(benchmark::State& state) {
    SkillBenchFight fight;
    for (auto _ : state) {
        for (ActBoxSizeModule* box : fight.boxes)
            box->FixedUpdate(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * kSkillEntities);
}
BENCHMARK(BM_BoxSizePhysicsStep);

// The same questions over packed floats: any enemy within body + reach, and the closest one for the
// entities that carry a marker.
void BM_PackedBoxSizeStep(benchmark::State& state) {
    SkillBenchFight fight;
    const float reach = (0.5f + 3.0f) * (0.5f + 3.0f);
    for (auto _ : state) {
        for (int i = 0; i < kSkillEntities; ++i) {
            bool any = false;
            for (int j = 0; j < kSkillEntities && !any; ++j) {
                if (fight.teams[j] == fight.teams[i]) continue;
                const float dx = fight.xs[j] - fight.xs[i];
                const float dz = fight.zs[j] - fight.zs[i];
                any = dx * dx + dz * dz < reach;
            }
            benchmark::DoNotOptimize(any);
            if (!fight.marks[i]) continue;
            benchmark::DoNotOptimize(bench::PackedClosestOtherTeam(fight.xs, fight.zs, fight.teams,
                                                                   static_cast<std::size_t>(i), reach));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSkillEntities);
}
BENCHMARK(BM_PackedBoxSizeStep);

// 100 projectiles of a volley at ground points far away at 1 unit a second: none lands while timed.
void BM_VolleyFrame(benchmark::State& state) {
    engine::Player player;
    ::Arpg_Skill row;
    row.BallSpeed = 100;
    row.ClientDuration = 1000000;
    ActSkillModule module;
    ActSkillMoreParticleEmitAction volley;
    volley.Conf = &row;
    volley.skillModule = &module;
    volley._state = eActActionState::Effect;
    volley.tick.IsTickOver = true;
    std::mt19937 draw(5);
    std::uniform_real_distribution<float> place(-100000.0f, 100000.0f);
    for (int i = 0; i < kVolley; ++i) {
        auto fx = std::make_shared<MapEffect>();
        fx->IsPlaying = true;
        fx->OnObjLoaded(engine::GameObject::Create("Arrow"));
        auto item = std::make_unique<ParticleItem>();
        item->target = std::make_shared<ArgpTarget>();
        item->startPos = {static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)};
        item->endPos = {place(draw), 0.0f, place(draw)};
        volley.effects[fx] = std::move(item);
    }
    for (auto _ : state)
        volley.Update(1e-6f);
    state.SetItemsProcessed(state.iterations() * kVolley);
    volley.effects.clear();
    volley.Conf = nullptr;
}
BENCHMARK(BM_VolleyFrame);

void BM_PlainArcs(benchmark::State& state) {
    std::vector<engine::Vector3> starts, ends, out(kVolley);
    std::vector<float> runTimes(kVolley, 0.0f);
    std::mt19937 draw(5);
    std::uniform_real_distribution<float> place(-100000.0f, 100000.0f);
    for (int i = 0; i < kVolley; ++i) {
        starts.push_back({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
        ends.push_back({place(draw), 0.0f, place(draw)});
    }
    for (auto _ : state) {
        for (int i = 0; i < kVolley; ++i) {
            runTimes[i] += 1e-6f;
            const float T = engine::Vector3::Distance(starts[i], ends[i]);
            out[i] = ActSkillArc(runTimes[i] / T, starts[i], ends[i]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVolley);
}
BENCHMARK(BM_PlainArcs);

}  // namespace

BENCHMARK_MAIN();
