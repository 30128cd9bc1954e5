// Stage waves and the other grid spawns: one enemy per spawn index, each model from the pool.
#include <algorithm>
#include <cmath>
#include <exception>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_dead_data.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/tower_fb.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

// Fills the battle grid with enemies from stage, tower and city rows. In a group, element 0 is the
// monster id, element 1 the level and each element from 2 on a spawn index; every such index leads
// to one SpawnEnemy call. SpawnEnemy requests a pooled model and reports back through a callback,
// with nullptr on failure, so that completion counts still add up. The spawners clear the old
// enemies and dicPoses before requesting new ones, because arriving models write into that shared
// state. SpawnEnemiesE does the work of a stage wave spread over frames.
constexpr float kCellSpacing = 1.5f;
constexpr float kFirstColumnX = -10.5f;
// The frame-spread wave waits a frame before every this many dialog entries or positions.
constexpr std::int32_t kStepSize = 20;

// The model of a monster row: a soldier of a higher order has the order appended.
std::string MonsterModelName(const ::monster& row) {
    std::string name = row.model;
    // Only type 2 rows get the suffix, and only from order 2 up: order 1 keeps the plain model
    // name, order 3 of "a" becomes "a3".
    if (row.type == 2 && row.soldierOrder > 1) name += std::to_string(row.soldierOrder);
    return GameCtrl::ModelVariantName(name);
}

}  // namespace

// Called once per finished spawn, failed ones included. The test is for equality with the total
// counted so far, so a spawn must be added to emyTotalCount before its Step can run.
void EnemyManager::WaveCounter::Step() {
    ++emyLoadCount;
    if (emyLoadCount == emyTotalCount && callback) callback();
}

std::int32_t EnemyManager::GridColumn(std::int32_t index) {
    RW_PATCH_STATIC(EnemyManager, GridColumn, index);
    // Indices count from 1, so a multiple of kGridColumns is the last column of its row and not
    // column 0.
    const std::int32_t c = index % kGridColumns;
    return c == 0 ? kGridColumns : c;
}

engine::Vector3 EnemyManager::GridLocalPosition(std::int32_t index) const {
    RW_PATCH(EnemyManager, GridLocalPosition, index);
    // Rounding up makes rows count from 1 as well: indices 1 to kGridColumns are row 1, and the
    // next index starts row 2.
    const auto row = static_cast<std::int32_t>(std::ceil(static_cast<float>(index) / kGridColumns));
    // Column 1 lies at x = -10.5 and column 8 at 7 * 1.5 - 10.5 = 0. Each further row is 1.5 lower
    // in z. The height is taken from localPos.y, which SpawnEnemy writes back unchanged, so it
    // carries over from one spawn to the next.
    return {static_cast<float>(GridColumn(index) - 1) * kCellSpacing + kFirstColumnX, localPos.y,
            RowOneZPositon - static_cast<float>(row - 1) * kCellSpacing};
}

void EnemyManager::DestroyAllEnemy(engine::Transform* trSpawn) {
    RW_PATCH_STATIC(EnemyManager, DestroyAllEnemy, trSpawn);
    if (!trSpawn) return;
    // Runs from the last child to the first, so removing a child does not shift the ones still to
    // be visited.
    for (int i = trSpawn->ChildCount() - 1; i >= 0; --i) {
        if (i >= trSpawn->ChildCount()) continue;  // a recycle took more than its own child
        engine::GameObject* child = trSpawn->GetChild(i)->GetGameObject();
        // Children with a cached Enemy are recycled by the unit itself; anything else under the
        // root is destroyed at once.
        if (Enemy* enemy = FastCasterCacheExtend::FastGetCache<Enemy>(child))
            enemy->Recycle();
        else
            engine::DestroyImmediate(child);
    }
}

// An exception while clearing is logged and swallowed, so PlaceWave can go on to place the new
// wave.
void EnemyManager::ClearSpawnRoot(engine::Transform* trSpawn) {
    try {
        DestroyAllEnemy(trSpawn);
    } catch (const std::exception& e) {
        P::LogError(e.what());
    }
}

void EnemyManager::HideBarriers() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    engine::Transform* barriers = ctrl ? ctrl->barrierSpawn.Get() : nullptr;
    if (!barriers) return;
    for (int i = 0; i < barriers->ChildCount(); ++i)
        barriers->GetChild(i)->GetGameObject()->SetActive(false);
}

// Each call reports to _callback once on every path, with nullptr when no enemy came of it. The
// wave counters rely on that: a path that returned silently would leave a wave unfinished. The
// callback can run before this method returns, as it does for a missing row.
void EnemyManager::SpawnEnemy(engine::Transform* trSpawn, std::int32_t monsterId, std::int32_t index,
                              std::int32_t modelLv, const std::vector<std::int32_t>* mDialogIds,
                              SpawnCallback _callback) {
    RW_PATCH(EnemyManager, SpawnEnemy, trSpawn, monsterId, index, modelLv, mDialogIds, _callback);
    const ::monster* row = DataManager::Instance().GetMonsterById(monsterId);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) {
        // Nothing to place: the caller's count still goes on.
        P::LogError("EnemyManager: no monster row or model pool for monster " + std::to_string(monsterId));
        if (_callback) _callback(nullptr, index);
        return;
    }
    const std::string modelName = MonsterModelName(*row);
    // Type 1 rows leave a record in the FightTeam before the model is requested, so it exists even
    // if the model never arrives. It is keyed by monster id: a second spawn of the same monster
    // replaces the first record.
    if (row->type == 1) {
        if (FightTeam* team = FightTeam::Instance()) {
            EnemeyDeadData dead;
            dead.SpawnTran = trSpawn;
            dead.HeroConfig = row;
            dead.Level = modelLv;
            dead.SoltId = dead.Degree = dead.Quality = dead.Star = dead.Breach = 1;
            dead.Skins = HeroSkinCollection::Value1();
            team->EnemeyDeadHeroSoltIdList.insert_or_assign(monsterId, std::move(dead));
        }
    }
    engine::Ref<engine::Transform> root = trSpawn;
    engine::Ref<EnemyManager> self = this;
    // The list is copied because the caller's pointer leads into a map local to the caller, which
    // may be gone when the model arrives. hasDialogs keeps a null list apart from an empty one.
    std::vector<std::int32_t> dialogIds = mDialogIds ? *mDialogIds : std::vector<std::int32_t>{};
    const bool hasDialogs = mDialogIds != nullptr;
    pool->GetModelFromPoolSync(
        modelName, "Enemy",
        engine::Owned(this, [=, dialogIds = std::move(dialogIds)](engine::GameObject* go) {
            if (!go) {
                if (_callback) _callback(nullptr, index);
                return;
            }
            engine::Transform* parent = root.Get();
            EnemyManager* manager = self.Get();
            if (!parent || !manager) {
                // The wave's root went away while the model loaded: the model goes, the count goes on.
                engine::Destroy(go);
                if (_callback) _callback(nullptr, index);
                return;
            }
            IReplayLinks& replay = BattleLinks::Replay();
            RecordedModel::RecordPooled(go, modelName);
            engine::Transform* tr = go->GetTransform();
            tr->SetParent(parent, false);
            replay.UpdateParent(go);
            // The position is kept in the manager's localPos as well, and the same value goes to
            // InitData below.
            manager->localPos = manager->GridLocalPosition(index);
            tr->SetLocalPosition(manager->localPos);
            tr->SetLocalEulerAngles(manager->defAngles);
            Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
            go->SetActive(true);
            replay.RecordActive(go);
            if (!enemy) {
                if (_callback) _callback(nullptr, index);
                return;
            }
            // Pooled models can carry state from an earlier use. Clear runs before the level and
            // InitData are set, so it cannot wipe the new values.
            enemy->Clear();
            enemy->level = modelLv;
            enemy->InitData(
                row, modelName, PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Enemy")),
                GridColumn(index), index, manager->localPos, nullptr, nullptr, 1.0f, CharacterHpType::None);
            // Without a list the old one is dropped explicitly, so a reused enemy does not keep
            // dialogs from an earlier spawn.
            if (hasDialogs)
                enemy->InitDialogIds(dialogIds);
            else
                enemy->mDialogIds.reset();
            // The world position, read once parent and local position are set; the local one is
            // only valid under this root.
            manager->dicPoses[index] = tr->Position();
            if (row->isboss == 1) manager->monsterBoss = LiveRef<Enemy>(enemy);
            if (_callback) _callback(enemy, index);
        }));
}

// Resets the per-wave state and must run before the first spawn. monsterBossId is then filled
// while the rows are read, but monsterBoss only when the boss model arrives, so the id can be
// known while there is no boss unit yet.
void EnemyManager::StartWave() {
    Enemy::CleanCachedAttr();
    monsterBossId = 0;
    if (monsterList)
        monsterList->clear();
    else
        monsterList = std::make_unique<WaveRows>();
    monsterBoss = nullptr;
}

EnemyManager::WaveSource EnemyManager::StageWave(std::int32_t curGuan, std::int32_t round) {
    const GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl && ctrl->gameType() == GameCtrl::GameType::Babel) {
        // In Babel mode curGuan is a tower layer and round is not used. An unknown layer leaves
        // the rows empty, which the callers treat as a wave that places nothing.
        WaveSource wave{{}, {}, {"tower_fb", curGuan, "combat"}};
        if (const ::tower_fb* layer = DataManager::Instance().GetTownFbByLayer(curGuan))
            wave.rows = layer->combat;
        return wave;
    }
    return RowWave(getTbFb(curGuan), round);
}

// The group must not be empty, since element 0 is read at once. A group of one or two elements
// spawns nothing.
void EnemyManager::SpawnGroup(engine::Transform* trSpawn, const std::vector<std::int32_t>& group,
                              std::int32_t level, const DialogMap& dialogs,
                              const std::shared_ptr<WaveCounter>& counter, std::int32_t& minIndex) {
    const std::int32_t id = group[0];
    const auto placed = PlaceDialogs(group, dialogs);
    for (std::size_t k = 2; k < group.size(); ++k) {
        // Counted before SpawnEnemy, which may call Step before it returns.
        ++counter->emyTotalCount;
        // Dialogs are looked up by the position in the group, not by the spawn index: in {7, 12,
        // 30, 31} index 31 is found under key 3.
        const auto list = placed.find(static_cast<std::int32_t>(k));
        SpawnEnemy(trSpawn, id, group[k], level, list == placed.end() ? nullptr : &list->second,
                   [counter](Enemy*, std::int32_t) { counter->Step(); });
        // One entry per requested spawn, so the list also covers monsters whose model fails to
        // arrive.
        monsterList->push_back({id, level});
        minIndex = std::min(minIndex, group[k]);
    }
}

std::int32_t EnemyManager::PlaceWave(engine::Transform* trSpawn, const WaveSource& wave,
                                     std::optional<std::int32_t> level,
                                     const std::shared_ptr<WaveCounter>& counter) {
    StartWave();
    ClearSpawnRoot(trSpawn);
    BattleLinks::Presentation().hideSceneThings();
    // Emptied before the first request, because each arriving enemy writes its position here.
    dicPoses.clear();
    const DialogMap dialogs = BuildDialogMap(praseDiaLog(wave.dialogs), false);
    std::int32_t minIndex = kNoSpawnIndex;
    DataManager& dm = DataManager::Instance();
    for (const auto& group : wave.rows) {
        if (group.empty()) continue;
        const ::monster* row = dm.GetMonsterById(group[0]);
        if (row && row->isboss == 1) monsterBossId = group[0];
        // A given level overrides the one in every group. Otherwise {7, 12, 30, 31} spawns monster
        // 7 at level 12, and a group without a second element falls back to level 0.
        const std::int32_t groupLevel = level ? *level : (group.size() > 1 ? group[1] : 0);
        SpawnGroup(trSpawn, group, groupLevel, dialogs, counter, minIndex);
    }
    // Still kNoSpawnIndex when nothing was placed; the std::min calls need that value to be above
    // every real index.
    return minIndex;
}

EnemyManager::WaveRows* EnemyManager::SpawnEnemies(engine::Transform* trSpawn, std::int32_t curGuan,
                                                   std::int32_t round, std::function<void()> _callback) {
    RW_PATCH_OVERLOAD(EnemyManager, SpawnEnemies, 0, trSpawn, curGuan, round, _callback);
    auto counter = std::make_shared<WaveCounter>();
    counter->callback = std::move(_callback);
    const std::int32_t minIndex = PlaceWave(trSpawn, StageWave(curGuan, round), std::nullopt, counter);
    // A wave that places nothing is done at once.
    if (counter->emyTotalCount == 0 && counter->callback) counter->callback();
    SetFurthestFrom(minIndex);
    BattleLinks::Presentation().genSceneThings();
    // The list stays owned by the manager, and the next StartWave clears this same object, so a
    // caller who needs the rows for longer must copy them.
    return monsterList.get();
}

EnemyManager::WaveRows* EnemyManager::SpawnEnemies(engine::Transform* trSpawn, const ::fb* tbFb,
                                                   std::int32_t round, std::int32_t level) {
    RW_PATCH_OVERLOAD(EnemyManager, SpawnEnemies, 1, trSpawn, tbFb, round, level);
    // The counter has no callback here: spawns are counted, but nobody is told when they finish.
    // The level applies to the whole wave.
    PlaceWave(trSpawn, RowWave(tbFb, round), level, std::make_shared<WaveCounter>());
    return monsterList.get();
}

engine::Coroutine EnemyManager::SpawnEnemiesE(engine::Transform* trSpawn, std::int32_t curGuan,
                                              std::int32_t round, std::function<void()> _callback) {
    // Both pointers become checked references before the first wait, as the manager or the root
    // can be destroyed between frames. That is why self is tested after each wait before any
    // member is touched.
    engine::Ref<EnemyManager> self = this;
    engine::Ref<engine::Transform> root = trSpawn;
    auto counter = std::make_shared<WaveCounter>();
    counter->callback = std::move(_callback);
    Enemy::CleanCachedAttr();
    {
        auto wait = engine::NextFrame();
        co_await wait;
    }
    if (!self) co_return;
    monsterBossId = 0;
    if (monsterList)
        monsterList->clear();
    else
        monsterList = std::make_unique<WaveRows>();
    monsterBoss = nullptr;
    {
        auto wait = engine::NextFrame();
        co_await wait;
    }
    if (!self) co_return;
    DestroyAllEnemy(root.Get());
    BattleLinks::Presentation().hideSceneThings();
    {
        auto wait = engine::NextFrame();
        co_await wait;
    }
    if (!self) co_return;
    dicPoses.clear();
    // Kept as a local of the coroutine, so the rows stay alive through the waits in the loops
    // below.
    const WaveSource wave = StageWave(curGuan, round);
    {
        auto wait = engine::NextFrame();
        co_await wait;
    }
    if (!self) co_return;
    const std::vector<DiaLog> entries = praseDiaLog(wave.dialogs);
    DialogMap dialogs;
    // Going backwards lets the earliest entry win when an mId occurs twice, as its assignment
    // comes last.
    for (auto j = static_cast<std::int32_t>(entries.size()) - 1; j >= 0; --j) {
        // With 45 entries j runs from 44 to 0 and waits at 40, 20 and 0.
        if (j % kStepSize == 0) {
            auto wait = engine::NextFrame();
            co_await wait;
            if (!self) co_return;
        }
        dialogs[entries[static_cast<std::size_t>(j)].mId] = entries[static_cast<std::size_t>(j)].mDialogIds;
    }
    std::int32_t minIndex = kNoSpawnIndex;
    DataManager& dm = DataManager::Instance();
    for (const auto& group : wave.rows) {
        if (group.empty()) continue;
        const std::int32_t id = group[0];
        const std::int32_t level = group.size() > 1 ? group[1] : 0;
        if (const ::monster* row = dm.GetMonsterById(id); row && row->isboss == 1) monsterBossId = id;
        const auto placed = PlaceDialogs(group, dialogs);
        for (std::size_t k = 2; k < group.size(); ++k) {
            // Position k counts within one group and starts at 2, so a group of 45 elements waits
            // before 20 and 40, while groups of up to 20 elements add no wait.
            if (k % kStepSize == 0) {
                auto wait = engine::NextFrame();
                co_await wait;
                if (!self) co_return;
            }
            minIndex = std::min(minIndex, group[k]);
            ++counter->emyTotalCount;
            const auto list = placed.find(static_cast<std::int32_t>(k));
            // The root is read anew for each spawn because it may have gone during a wait.
            SpawnEnemy(root.Get(), id, group[k], level, list == placed.end() ? nullptr : &list->second,
                       [counter](Enemy*, std::int32_t) { counter->Step(); });
            monsterList->push_back({id, level});
        }
    }
    if (counter->emyTotalCount == 0 && counter->callback) counter->callback();
    SetFurthestFrom(minIndex);
    {
        auto wait = engine::NextFrame();
        co_await wait;
    }
    if (!self) co_return;
    BattleLinks::Presentation().genSceneThings();
    // One more frame passes after the scene things are generated before the coroutine ends.
    auto wait = engine::NextFrame();
    co_await wait;
}

void EnemyManager::SpawnTroopFlowEnemies(engine::Transform* _enemySpawn, std::int32_t _curGuan,
                                         std::int32_t _modelLv) {
    RW_PATCH(EnemyManager, SpawnTroopFlowEnemies, _enemySpawn, _curGuan, _modelLv);
    furthestEnemyPos = {};
    monsterBoss = nullptr;
    DestroyAllEnemy(_enemySpawn);
    HideBarriers();
    const ::fb* tbFb = DataManager::Instance().GetFbById(_curGuan);
    dicPoses.clear();
    std::int32_t minIndex = kNoSpawnIndex;
    if (tbFb)
        for (const auto& group : tbFb->combat1)
            for (std::size_t k = 2; k < group.size(); ++k) {
                // _modelLv is used for every enemy and the level in the group is ignored. No
                // completion is tracked here.
                SpawnEnemy(_enemySpawn, group[0], group[k], _modelLv, nullptr, nullptr);
                minIndex = std::min(minIndex, group[k]);
            }
    SetFurthestFrom(minIndex);
}

void EnemyManager::SpawnNeutralTownEnemies(engine::Transform* trSpawn, std::int32_t curGuan,
                                           std::int32_t modelLv) {
    RW_PATCH(EnemyManager, SpawnNeutralTownEnemies, trSpawn, curGuan, modelLv);
    P::LogError("SpawnNeutralTownEnemies curGuan=" + std::to_string(curGuan) +
                " modelLv=" + std::to_string(modelLv));
    Enemy::CleanCachedAttr();
    furthestEnemyPos = {};
    monsterBoss = nullptr;
    DestroyAllEnemy(trSpawn);
    HideBarriers();
    const ::fb* tbFb = DataManager::Instance().GetFbById(curGuan);
    dicPoses.clear();
    // Shared rather than local, because spawn callbacks may still read it after this method has
    // returned.
    auto min = std::make_shared<std::int32_t>(kNoSpawnIndex);
    engine::Ref<EnemyManager> self = this;
    if (tbFb)
        for (const auto& group : tbFb->combat1)
            for (std::size_t k = 2; k < group.size(); ++k) {
                *min = std::min(*min, group[k]);
                SpawnEnemy(trSpawn, group[0], group[k], modelLv, nullptr,
                           [self, min](Enemy* enemy, std::int32_t index) {
                               // Once the enemy at the lowest index stands, its real position is
                               // taken. Later indices can lower the minimum while the loop runs,
                               // so the test is against the current value.
                               if (enemy && index == *min && self) self->furthestEnemyPos = enemy->Position();
                           });
            }
    SetFurthestFrom(*min);
}

void EnemyManager::SpawnAtkCityEnemies(engine::Transform* trSpawn, std::int32_t curGuan, std::int32_t modelLv,
                                       std::function<void()> callback) {
    RW_PATCH(EnemyManager, SpawnAtkCityEnemies, trSpawn, curGuan, modelLv, callback);
    Enemy::CleanCachedAttr();
    furthestEnemyPos = {};
    monsterBoss = nullptr;
    monsterBossId = 0;
    DestroyAllEnemy(trSpawn);
    HideBarriers();
    DataManager& dm = DataManager::Instance();
    const ::fb* tbFb = dm.GetFbById(curGuan);
    dicPoses.clear();
    // State shared by all spawn callbacks of this garrison; the last of them to finish releases
    // it.
    struct Count {
        std::int32_t min = kNoSpawnIndex;
        std::int32_t createdHeroCount = 0;
        std::int32_t shouldCreateHeroCount = 0;
        std::function<void()> callback;
    };
    auto count = std::make_shared<Count>();
    count->callback = std::move(callback);
    // Static so that the reference below has something lasting to bind to when there is no fb row,
    // without copying the rows.
    static const WaveRows kNoRows;
    const WaveRows& rows = tbFb ? tbFb->combat1 : kNoRows;
    // The full total is known before the first spawn, so a callback that runs at once cannot reach
    // it early. A group of 5 elements adds 3; groups of 2 or fewer are left out, as subtracting 2
    // would take from the total.
    for (const auto& group : rows)
        if (group.size() > 2) count->shouldCreateHeroCount += static_cast<std::int32_t>(group.size()) - 2;
    engine::Ref<EnemyManager> self = this;
    for (const auto& group : rows)
        for (std::size_t k = 2; k < group.size(); ++k) {
            if (const ::monster* row = dm.GetMonsterById(group[0]); row && row->isboss == 1)
                monsterBossId = group[0];
            // Updated before the spawn, since the callback compares its index with this value and
            // may run straight away.
            count->min = std::min(count->min, group[k]);
            SpawnEnemy(trSpawn, group[0], group[k], modelLv, nullptr,
                       [self, count](Enemy* enemy, std::int32_t index) {
                           // Failed spawns count too, so a missing model does not hold back the
                           // final callback.
                           ++count->createdHeroCount;
                           if (enemy && index == count->min && self)
                               self->furthestEnemyPos = enemy->Position();
                           if (count->createdHeroCount >= count->shouldCreateHeroCount && count->callback)
                               count->callback();
                       });
        }
    // A garrison of nobody is done at once.
    if (count->shouldCreateHeroCount == 0 && count->callback) count->callback();
}
