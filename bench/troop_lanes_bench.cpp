// One frame of the troop-flow siege: 80 lanes of 15 enemy sprites each take their walk step on the
// server clock (band lookup, picture tilt and scale, the zero-line test, the attack-zone test and
// the sideways step, through their scene transforms), against a loop doing the same arithmetic over
// the positions in packed float arrays. Reported per frame of 1200 sprites.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/troop_const.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace {

constexpr int kLanes = 80;
// 80 * 15 gives the 1200 sprites that maxEnemyCnt names below.
constexpr int kPerLane = 15;
// At 20 ms a frame the packed loop moves a sprite by 20 / 25 * -0.001 = -0.0008.
constexpr float kSpeedZ = -0.001f;  // slow enough that nobody reaches the wall while timed
constexpr std::int64_t kFrameMs = 20;

// The siege both benchmarks start from. The sprites are handed the addresses of monsterRow and of
// the entries in rows, so both are members, which stay in place for as long as the world lives.
struct TroopLaneWorld {
    TroopLaneWorld() {
        BattleUnits::Startup();
        const std::vector<std::pair<std::string, std::string>> consts{
            {"lineWidth", "5"},     {"maxMapLine", "200"},   {"maxMapSlotIdx", "80"},
            {"midAttackPos", "14"}, {"lfAttackPos", "26"},   {"originMidPos", "1"},
            {"originLRPos", "16"},  {"maxEnemyCnt", "1200"}, {"moveOriginSpeed", "-0.36"},
            {"speedOffset", "0"},   {"speedCnt", "5"},       {"addSpeedPos", "110,80,50,20,0"}};
        auto list = std::make_shared<DataIndex::RowList<::troop_const>>();
        for (const auto& [name, values] : consts) {
            auto row = std::make_unique<::troop_const>();
            row->name = name;
            row->values = values;
            list->push_back(std::move(row));
        }
        // The constants, the GameCtrl instance and its Fighting status are all in place before the
        // manager is fetched and the first sprite is loaded.
        DataManager::Instance().troopConstantData = DataIndex::BoundList<::troop_const>(list);
        ctrl = engine::GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
        GameCtrl::instance = ctrl;
        ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        monsterRow.Id = 800007;
        monsterRow.hpBase = 80.0f;
        TroopEnemyManager& tm = TroopEnemyManager::GetInstance();
        for (int lane = 0; lane < kLanes; ++lane) {
            auto& row = rows[static_cast<std::size_t>(lane)];
            row.slotIndex = lane;
            row.speedZ = kSpeedZ;
            row.speedX = 0.0f;
            for (int i = 0; i < kPerLane; ++i) {
                engine::GameObject* go = engine::GameObject::Create("TroopEnemyPlane");
                engine::GameObject* picture = engine::GameObject::Create("TroopEnemy");
                picture->GetTransform()->SetParent(go->GetTransform(), false);
                // A lane starts at z = 120 and ends at 190. The sprites are made and queued with z
                // rising, so the one with the shortest way to go is queued first.
                const float z = 120.0f + 5.0f * static_cast<float>(i);
                go->GetTransform()->SetLocalPosition(engine::Vector3{30.0f, 0.0f, z});
                auto* e = FakeBehaviourManager::AddComponent<TroopEnemySprite>(go);
                e->InitAttrsData(&monsterRow);
                tm.bundleBornPos(lane, e);
                e->loadEnemy(&row);
                // Set after loadEnemy, so these values stand whatever loading wrote. With now
                // starting at 0, the first frame finds the clock 20 ms past moveTime.
                e->moveTime = 0;
                e->bronTime = 0;
                e->rand_fade_pos = 0.0f;
                tm.addFrontQueueEnemy(e);
                sprites.push_back(e);
                zs.push_back(z);
                xs.push_back(30.0f);
            }
        }
    }

    engine::Player player;
    GameCtrl* ctrl = nullptr;
    ::monster monsterRow;
    std::array<::type_fb_TroopFlow, kLanes> rows{};
    std::vector<TroopEnemySprite*> sprites;
    // Start positions in the order of sprites, so entry lane * 15 + i belongs to sprite i of that
    // lane.
    std::vector<float> zs;
    std::vector<float> xs;
    std::int64_t now = 0;
};

TroopLaneWorld& World() {
    // Built on first use and never deleted, so repeated calls of the benchmarks share one setup
    // and the sprites' pointers into it stay valid.
    static TroopLaneWorld* world = new TroopLaneWorld();
    return *world;
}

void BM_TroopLanesSpriteStep(benchmark::State& state) {
    TroopLaneWorld& w = World();
    for (auto _ : state) {
        // The clock lives in the world and runs on from one call to the next; starting it again at
        // 0 would put it behind the sprites' moveTime.
        w.now += kFrameMs;
        for (TroopEnemySprite* e : w.sprites)
            e->_FixedUpdate(w.now);
        // Brings every sprite up to the current clock, so the next frame is again exactly 20 ms
        // ahead. This loop is part of the measured time.
        for (TroopEnemySprite* e : w.sprites)
            e->moveTime = w.now;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.sprites.size()));
}
BENCHMARK(BM_TroopLanesSpriteStep);

void BM_TroopLanesPackedStep(benchmark::State& state) {
    TroopLaneWorld& w = World();
    const std::array<float, 5> thresholds{110, 80, 50, 20, 0};
    // All bands have the same speed, as in the sprites' rows, so the band found below changes only
    // the scale.
    const std::array<float, 5> speeds{kSpeedZ, kSpeedZ, kSpeedZ, kSpeedZ, kSpeedZ};
    // Works on copies, so each call starts from z = 120 to 190 again and leaves the world's arrays
    // as they were.
    std::vector<float> zs = w.zs;
    std::vector<float> xs = w.xs;
    std::vector<float> scales(zs.size());
    for (auto _ : state) {
        const float d = static_cast<float>(kFrameMs);
        for (std::size_t i = 0; i < zs.size(); ++i) {
            const float z = zs[i];
            // Band 0 is also the answer when nothing matches. z = 120 lies above every bound and
            // keeps c = 0, a scale of 13.44; z = 95 lies between 80 and 110 and gets c = 1, a
            // scale of 14. Both comparisons are strict, so z = 80 exactly stays at 0 too.
            std::size_t c = 0;
            for (std::size_t b = 1; b < 5; ++b) {
                if (thresholds[b] < z && z < thresholds[b - 1]) {
                    c = b;
                    break;
                }
            }
            scales[i] = 2.0f * (6.72f + 0.28f * static_cast<float>(c));
            float dz = d / 25.0f * speeds[c];
            const float zero = 16.0f;
            // Shortens the step that would reach or cross the line, so the sprite lands on it:
            // from z = 16.0005 the step becomes -0.0005 and z ends at 16.
            if (z + dz <= zero) dz = zero - z;
            zs[i] = z + dz;
            // Tested on the z just written. The sprites stand at x = 30, outside the middle strip
            // of -15 to 15, so the limit of 22 applies to them.
            const bool attack = (xs[i] < -15.0f || xs[i] > 15.0f) ? zs[i] < 22.0f : zs[i] < 5.0f;
            // The rows' speedX is 0 as well, so x stays at 30 in this loop.
            if (!attack) xs[i] += 0.0f;
        }
        benchmark::DoNotOptimize(zs.data());
        benchmark::DoNotOptimize(scales.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(zs.size()));
}
BENCHMARK(BM_TroopLanesPackedStep);

}  // namespace

BENCHMARK_MAIN();
