// A stage wave of 225 enemies (a full grid of one soldier) placed by the spawner with its models
// from a warm pool (the last wave's recycled models), from a cold pool (the template instantiated
// for each), and against the same set-up with engine::Instantiate per enemy; then the frame-spread
// wave, whose longest frame is reported next to its total.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/battle_flow_startup.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/battle_targeting_startup.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "bench/bench_paths.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/monster.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/resource/resource_component.h"
#include "platform/ui/rect_transform.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace {

constexpr int kWave = 225;

// The managers an enemy's set-up asks, answering nothing.
constexpr const char* kManagers = R"(
local function none() return nil end
local function zero() return 0 end
local function list() return {} end
local function third(_, _, v) return v end
EnhanceDataMgr = { GetGeneralWeaponAttribute = zero, GetEnemyWeaponAttribute = zero, GetHeroNewSkills = list,
  GetEnemyNewSkills = list, GetSoldierStarData = none }
CombatPowerMgr = { GetGodHeroAllAttrToFight = none, GetEndlessMonsterLv = function() return 1 end }
BondSkillManager = { GetAttributesAddNum = third, GetAttributesByHeroID = third }
EquipManager = { GetAttributesAddNum = third, GetBuffList = list }
)";

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    s.fixedTimestep = 0.02;
    return s;
}

struct Stage {
    Stage() : player(Frames()) {
        BattleUnits::Startup();
        BattleTargeting::Startup();
        BattleFlow::Startup();
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(kManagers);
        resource = std::make_shared<engine::ResourceComponent>(std::string(bench::DemoContentDir()),
                                                               engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        GameEntry::EnsureUpdateRunner();

        DataManager& dm = DataManager::Instance();
        auto monsters = std::make_shared<DataIndex::RowList<::monster>>();
        auto m = std::make_unique<::monster>();
        m->Id = 30001;
        m->model = "Pike";
        m->type = 2;
        m->hpBase = 100.0f;
        m->attBase = 10.0f;
        monsters->push_back(std::move(m));
        dm.monsterData = monsters;
        auto stages = std::make_shared<DataIndex::RowList<::fb>>();
        auto f = std::make_unique<::fb>();
        f->Id = 101;
        std::vector<std::int32_t> group{30001, 3};
        for (int i = 1; i <= kWave; ++i)
            group.push_back(i);
        f->combat1 = {group};
        stages->push_back(std::move(f));
        dm.fbData = stages;

        ctrl = engine::GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
        ctrl->mGameType = GameCtrl::GameType::PVE;
        ctrl->hpPannel = engine::GameObject::Create("HpPannel");
        engine::RectTransform::GetOrAdd(ctrl->hpPannel.Get());
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->m_DicEntityPath.emplace();  // no config to read: every key is its own path
        prototype = engine::GameObject::Create("Pike");
        for (const char* part : {"Body", "Weapon", "Shadow"})
            engine::GameObject::Create(part)->GetTransform()->SetParent(prototype->GetTransform());
        prototype->SetActive(false);
        auto record = std::make_shared<::ReLoadGameObject>();
        record->ReLoadObj = prototype;
        pool->Dic_MergerObj["Pike"] = record;
        manager = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        root = engine::GameObject::Create("EnemySpawn")->GetTransform();
        ctrl->enemySpawn = root;
    }

    // The last wave stands a frame (its hosts let go of what they retired), then its enemies go
    // back to the pool, and their forbid time runs out. Without the standing frame a model's host
    // would keep every unit it ever carried, as no late update ever ran while it was active.
    void Recycle() {
        player.RunFrame();
        EnemyManager::DestroyAllEnemy(root);
        player.RunFrame();
    }
    // The same placement and set-up as a wave, each model a fresh copy of the template.
    void InstantiateWave() {
        for (int i = 1; i <= kWave; ++i) {
            engine::GameObject* go = engine::Object::Instantiate(prototype);
            go->GetTransform()->SetParent(root, false);
            go->GetTransform()->SetLocalPosition(manager->GridLocalPosition(i));
            go->GetTransform()->SetLocalEulerAngles(manager->defAngles);
            Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
            go->SetActive(true);
            enemy->Clear();
            enemy->level = 3;
            enemy->InitData(DataManager::Instance().GetMonsterById(30001), "Pike", 0,
                            EnemyManager::GridColumn(i), i, go->GetTransform()->LocalPosition(), nullptr,
                            nullptr, 1.0f, CharacterHpType::None);
        }
    }
    // Destroys what InstantiateWave made.
    void DestroyWave() {
        for (int i = root->ChildCount() - 1; i >= 0; --i)
            engine::Object::Destroy(root->GetChild(i)->GetGameObject());
        player.RunFrame();
    }

    engine::Player player;
    std::shared_ptr<engine::ResourceComponent> resource;
    GameCtrl* ctrl = nullptr;
    PoolManager* pool = nullptr;
    engine::GameObject* prototype = nullptr;
    EnemyManager* manager = nullptr;
    engine::Transform* root = nullptr;
};

Stage& TheStage() {
    // One VM and one scene for the whole run, never torn down at exit.
    static NoDestructor<Stage> stage;
    return stage.get();
}

// distinct_models counts the model objects the waves used: a warm pool keeps it at two waves' worth
// (a recycled model sits out its forbid time, so each wave reuses the models of the one before last).
void BM_Wave225_WarmPool(benchmark::State& state) {
    Stage& s = TheStage();
    s.manager->SpawnEnemies(s.root, 1, 1, nullptr);
    std::set<int> models;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < s.root->ChildCount(); ++i)
            models.insert(s.root->GetChild(i)->GetGameObject()->InstanceId());
        s.Recycle();
        state.ResumeTiming();
        s.manager->SpawnEnemies(s.root, 1, 1, nullptr);
    }
    s.Recycle();
    state.counters["distinct_models"] = static_cast<double>(models.size());
    state.SetItemsProcessed(state.iterations() * kWave);
}
BENCHMARK(BM_Wave225_WarmPool)->Unit(benchmark::kMillisecond);

void BM_Wave225_ColdPool(benchmark::State& state) {
    Stage& s = TheStage();
    for (auto _ : state) {
        state.PauseTiming();
        s.Recycle();
        s.pool->ClearPool();
        s.player.RunFrame();
        state.ResumeTiming();
        s.manager->SpawnEnemies(s.root, 1, 1, nullptr);
    }
    s.Recycle();
    state.SetItemsProcessed(state.iterations() * kWave);
}
BENCHMARK(BM_Wave225_ColdPool)->Unit(benchmark::kMillisecond);

void BM_Wave225_InstantiateEach(benchmark::State& state) {
    Stage& s = TheStage();
    for (auto _ : state) {
        s.InstantiateWave();
        state.PauseTiming();
        s.DestroyWave();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWave);
}
BENCHMARK(BM_Wave225_InstantiateEach)->Unit(benchmark::kMillisecond);

// The frame-spread wave from a warm pool: the whole routine's frames are timed, and the longest
// one is reported (frames_per_wave counts them).
void BM_Wave225_FrameSpread(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Stage& s = TheStage();
    s.manager->SpawnEnemies(s.root, 1, 1, nullptr);
    double longest = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        s.Recycle();
        const auto start = Clock::now();
        const engine::CoroutineHandle routine =
            s.manager->StartCoroutine(s.manager->SpawnEnemiesE(s.root, 1, 1, nullptr));
        while (routine.IsRunning()) {
            const auto frameStart = Clock::now();
            s.player.RunFrame();
            longest = std::max(longest,
                               std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    s.Recycle();
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_per_wave"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kWave);
}
BENCHMARK(BM_Wave225_FrameSpread)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
