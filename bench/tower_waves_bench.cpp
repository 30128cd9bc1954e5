// Ten minutes of tower-defence waves, headless: the first spawner releases a wave of 340 monsters
// (one every 0.03 s, each model made on the spot), about 300 of which walk at once the 32 units over
// a Detour mesh to the home while 20 heroes stand on points along the road, each of which takes the
// nearest monster in reach every 5 s (the kill is counted directly, as the heroes' shots would);
// a wave that is all counted starts the next. Reported: frames per second of game time and the share of a
// frame taken by the spawn step (UpdateSpawn), by the arrival step of every walking enemy (UpdateMove, timed
// on its own over the same crowd) and by counting (PopEnemy with its progress and wave end).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_flow_startup.h"
#include "battle/flow/game_ctrl.h"
#include "battle/targeting/battle_targeting_startup.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "bench/bench_paths.h"
#include "config/data_manager.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/monster_tower.h"
#include "foundation/mono/update_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_enemy.h"
#include "modes/tower/tower_links.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/resource/resource_component.h"
#include "platform/ui/rect_transform.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace {

using Clock = std::chrono::steady_clock;
using TDM = TowerDefenseManager;

constexpr int kWave = 340;
constexpr int kHeroes = 20;
constexpr int kFrames = 30000;  // ten minutes at 0.02 s
constexpr float kKillEvery = 5.0f;
constexpr float kReachSqr = 9.0f;

// The scripts' side: every call the waves make, answering nothing.
constexpr const char* kScripts = R"(
local function none() end
TowerDefenseService = { RequestHomeHp = none, RequestWaveMonsterEnd = none, RequestWaveMonsterKilled = none,
  RequestBossSkill = none, RequestBossSkillPush = none }
TowerDefenseWindow = { UpdateWaveProgress = none, UpdateKillMonster = none, PlayBossAnim = none }
local function zero() return 0 end
local function list() return {} end
local function third(_, _, v) return v end
EnhanceDataMgr = { GetGeneralWeaponAttribute = zero, GetEnemyWeaponAttribute = zero, GetHeroNewSkills = list,
  GetEnemyNewSkills = list, GetSoldierStarData = function() return nil end }
CombatPowerMgr = { GetGodHeroAllAttrToFight = function() return nil end, GetEndlessMonsterLv = function() return 1 end }
BondSkillManager = { GetAttributesAddNum = third, GetAttributesByHeroID = third }
EquipManager = { GetAttributesAddNum = third, GetBuffList = list }
)";

// The spawn step runs inside the frame, as the manager's registered action does; its time is kept.
double spawnSeconds = 0.0;
void TimedSpawn() {
    const auto t0 = Clock::now();
    TDM::UpdateSpawn();
    spawnSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
}

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    s.fixedTimestep = 0.02;
    return s;
}

std::string Wave() {
    std::string text;
    for (int i = 0; i < kWave; ++i)
        text += (i ? "&" : "") + std::string("7001|0.03");
    return text;
}

struct Board {
    Board() : player(Frames()) {
        BattleUnits::Startup();
        BattleTargeting::Startup();
        BattleFlow::Startup();
        ModesTower::Startup();
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(kScripts);
        resource = std::make_shared<engine::ResourceComponent>(std::string(bench::DemoContentDir()),
                                                               engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        GameEntry::EnsureUpdateRunner();

        const std::vector<engine::Vector3> v{{-20, 0, -10}, {-20, 0, 40}, {20, 0, 40}, {20, 0, -10}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));

        DataManager& dm = DataManager::Instance();
        auto monsters = std::make_shared<DataIndex::RowList<::monster>>();
        auto m = std::make_unique<::monster>();
        m->Id = 7001;
        m->model = "TdWalker";
        m->type = 1;
        m->hpBase = 100.0f;
        m->spe = 1.5f;
        m->Acceleration = 12.0f;
        m->AngularSpeed = 360.0f;
        monsters->push_back(std::move(m));
        dm.monsterData = monsters;
        towerRow.Id = 7001;
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetMonsterTowerById")
            ->Set<const ::monster_tower*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) { return id == towerRow.Id ? &towerRow : nullptr; });

        ctrl = engine::GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
        ctrl->mGameType = GameCtrl::GameType::TowerDefense;
        ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        ctrl->hpPannel = engine::GameObject::Create("HpPannel");
        engine::RectTransform::GetOrAdd(ctrl->hpPannel.Get());
        ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
        // Each model is made on the spot (a walker with its agent); the rest of the spawn is the
        // spawner's own completion.
        Rw::Patch::Registry::Instance()
            .Find("TowerSpawner.Task", "SpawnEnemy")
            ->Set<void(TowerSpawner::Task*, engine::Transform*, std::int32_t, engine::Vector3, std::int32_t,
                       TowerSpawner::Task::Callback)>(
                [](TowerSpawner::Task* task, engine::Transform* root, std::int32_t id, engine::Vector3 at,
                   std::int32_t level, TowerSpawner::Task::Callback cb) {
                    engine::GameObject* go = engine::GameObject::Create("TdWalker");
                    go->AddComponent<engine::NavMeshAgent>()->SetSpeed(1.5f);
                    task->OnSpawnEnemyCallback(go, DataManager::Instance().GetMonsterById(id), "TdWalker",
                                               root, id, at, level, cb);
                });

        TDM::ResetState();
        TDM::spawners.push_back(
            std::make_unique<TowerSpawner>(engine::Vector3{0, 0, 30}, engine::Vector3{0, 0, -2}));
        TDM::hasSpawners = true;
        for (int i = 0; i < kHeroes; ++i) {
            auto point = std::make_unique<TowerPoint>(nullptr, nullptr);
            auto* hero = FakeBehaviourManager::AddComponent<TowerHero>(
                engine::GameObject::Create("TowerHero_" + std::to_string(1000 + i)));
            point->tower_hero = LiveRef<TowerHero>(hero);
            TDM::towers.push_back(std::move(point));
            heroAt.push_back({i % 2 ? 2.5f : -2.5f, 0.0f, 28.0f - 1.5f * static_cast<float>(i)});
        }
        TDM::hasTowers = true;
        TDM::home_hp = std::numeric_limits<std::int32_t>::max() / 2;
    }

    void NextWave() {
        TDM::curr_seq += 1;
        TDM::OnWaveStart(0, wave, 1, 0, 0, 0, "");
    }

    // Each hero takes the nearest monster in reach; the time of counting them is kept.
    void Kills(double& countSeconds) {
        for (const engine::Vector3& at : heroAt) {
            std::shared_ptr<TowerEnemy> best;
            float bestSqr = kReachSqr;
            for (const auto& e : TDM::enemys) {
                if (!e || e->BDead()) continue;
                const engine::Vector3 p = e->Position();
                const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
                if (d < bestSqr) {
                    bestSqr = d;
                    best = e;
                }
            }
            if (!best) continue;
            const auto t0 = Clock::now();
            TDM::PopEnemy(best.get(), true);
            countSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            best->GotoDie(false, true);
        }
    }

    engine::Player player;
    std::shared_ptr<engine::ResourceComponent> resource;
    ::monster_tower towerRow;
    GameCtrl* ctrl = nullptr;
    std::vector<engine::Vector3> heroAt;
    std::string wave = Wave();
};

Board& TheBoard() {
    static NoDestructor<Board> board;
    return board.get();
}

void BM_TowerWaves10Minutes(benchmark::State& state) {
    Board& b = TheBoard();
    for (auto _ : state) {
        double frameSeconds = 0.0, countSeconds = 0.0, arrivalSeconds = 0.0;
        spawnSeconds = 0.0;
        static const int group = 0;
        Rw::Mono::UpdateManager::Regist(Rw::Mono::UpdateManager::Action(&TimedSpawn), 0, &group);
        std::int64_t walking = 0, arrivalSamples = 0, waves = 0, peak = 0;
        float sinceKill = 0.0f;
        b.NextWave();
        const auto start = Clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto t0 = Clock::now();
            b.player.RunFrame();
            frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            sinceKill += 0.02f;
            if (sinceKill >= kKillEvery) {
                sinceKill = 0.0f;
                const auto k0 = Clock::now();
                b.Kills(countSeconds);
                frameSeconds += std::chrono::duration<double>(Clock::now() - k0).count();
            }
            const auto alive = static_cast<std::int64_t>(TDM::enemys.size());
            walking += alive;
            peak = std::max(peak, alive);
            // Every 50th frame the arrival step of the whole crowd is timed once more on its own.
            if (frame % 50 == 25 && alive > 0) {
                const std::vector<std::shared_ptr<TowerEnemy>> crowd = TDM::enemys;
                const auto a0 = Clock::now();
                for (const auto& e : crowd)
                    if (e->state == TowerEnemy::State::Move) e->UpdateMove();
                arrivalSeconds += std::chrono::duration<double>(Clock::now() - a0).count();
                ++arrivalSamples;
            }
            if (TDM::enemys.empty() && TDM::spawners[0]->IsEnd() && TDM::curr_seq_kill.empty()) {
                ++waves;
                b.NextWave();
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        Rw::Mono::UpdateManager::UnregistGroup(&group);
        const double perFrame = frameSeconds / kFrames;
        state.counters["fps"] = kFrames / wall;
        state.counters["frame_us"] = perFrame * 1e6;
        state.counters["spawn_share"] = spawnSeconds / frameSeconds;
        state.counters["arrival_share"] =
            arrivalSamples ? (arrivalSeconds / static_cast<double>(arrivalSamples)) / perFrame : 0.0;
        state.counters["count_share"] = countSeconds / frameSeconds;
        state.counters["walking_avg"] = static_cast<double>(walking) / kFrames;
        state.counters["walking_peak"] = static_cast<double>(peak);
        state.counters["waves"] = static_cast<double>(waves);
        state.counters["home_hp_lost"] =
            static_cast<double>(std::numeric_limits<std::int32_t>::max() / 2 - TDM::home_hp);
    }
}
BENCHMARK(BM_TowerWaves10Minutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
