// Town walls as enemy units: the wall of the town's section becomes a unit, wall monsters stand
// on it at their places, and the scripts can add wall archers and single small spiders.
#include <charconv>
#include <string_view>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/monster.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace {

// Turns the town's wall object into an Enemy unit and places further units on or near it. An entry
// point finds the wall, looks up its monster row and hands both to SpawnWall, which walks the wall
// list and asks CreateWallMonster for each entry. Models come from the pool through callbacks,
// which check that the manager and the spawn root still exist before placing anything. The wall
// becomes a child of the spawn root, so DestroyAllEnemy on that root reaches it too: clear the
// root before adding the wall, not after.
constexpr std::int32_t kWallArcherMonster = 300103;
using flow_detail::kSpawnBeyondWall;

// Accepts a text only when from_chars consumes all of it: "12" gives 12, while "12a", "+5", " 5"
// and an empty text give nullopt. A number that does not fit 32 bits sets ec and is refused too,
// so no clipped value gets through.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// "id-place;id-place;...": the wall monsters in order; a bad entry is reported and skipped.
std::vector<std::pair<std::int32_t, std::int32_t>> WallList(const std::string& text) {
    std::vector<std::pair<std::int32_t, std::int32_t>> list;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t semi = rest.find(';');
        const std::string_view item = rest.substr(0, semi);
        // The npos test has to come first: npos + 1 wraps to 0, so substr would return the same
        // text again and the loop would never end.
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        // Empty pieces are passed over without a report, so "7-1;;8-2;" gives just the pairs (7,
        // 1) and (8, 2).
        if (item.empty()) continue;
        const std::size_t dash = item.find('-');
        const auto id = WholeNumber(item.substr(0, dash));
        // The first dash splits the entry, so "7-1" is id 7 at place 1. Without a dash the id can
        // still parse, because substr(0, npos) is the whole item; the missing place is then what
        // rejects the entry.
        const auto place = dash == std::string_view::npos ? std::nullopt : WholeNumber(item.substr(dash + 1));
        if (!id || !place) {
            P::LogError("配置表错误 attackCityWallweapon \"" + text + "\": entry \"" + std::string(item) +
                        "\"");
            continue;
        }
        list.emplace_back(*id, *place);
    }
    return list;
}

// The model of a monster: the order appended above 1 (every type), mapped to its battle variant.
std::string WallModelName(const ::monster& row) {
    std::string name = row.model;
    // An order of 2 turns model "a" into "a2". The suffix goes on before the variant lookup, which
    // therefore sees the full name.
    if (row.soldierOrder > 1) name += std::to_string(row.soldierOrder);
    return GameCtrl::ModelVariantName(name);
}

// Uses the same model name and "Enemy" pair as the pool requests below. Change the two together,
// or the hash given to InitData stands for another key than the one the model was requested with.
std::int32_t PoolHash(const std::string& modelName) {
    return PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Enemy"));
}

}  // namespace

engine::Vector3 EnemyManager::WallMonsterPlace(std::int32_t p) {
    RW_PATCH_STATIC(EnemyManager, WallMonsterPlace, p);
    // Two runs of places, 3.5 apart, with a gap in the middle: places 1, 2 and 3 give x = -14.5,
    // -11 and -7.5, and places 4, 5 and 6 give 8.5, 12 and 15.5. The result is used as a position
    // local to the spawn root.
    const float x = p <= 3 ? static_cast<float>(p) * 3.5f - 18.0f : static_cast<float>(p - 3) * 3.5f + 5.0f;
    return {x, 7.0f, -26.0f};
}

// More than a lookup: it also switches the wall on and moves the shared enemy spawn point. A
// nullptr result means neither happened, and the callers then stop before spawning anything.
engine::Transform* EnemyManager::FindWall(engine::Transform* curCity) {
    engine::Transform* wall = curCity ? curCity->Find("chengqiang01") : nullptr;
    if (!wall) {
        P::LogError("the town has no wall \"chengqiang01\"; no wall unit is made");
        return nullptr;
    }
    wall->GetGameObject()->SetActive(true);
    // The spawn point is moved here, before SpawnWall makes the wall a child of trSpawn. If
    // trSpawn is this same spawn point, moving it afterwards would drag the wall along.
    if (GameCtrl* ctrl = GameCtrl::Instance())
        if (engine::Transform* spawn = ctrl->enemySpawn.Get())
            spawn->SetPosition(wall->Position() + engine::Vector3{0.0f, 0.0f, kSpawnBeyondWall});
    return wall;
}

// The wall must not be null, which both callers check first. An empty wallList simply means no
// monsters on the wall.
void EnemyManager::SpawnWall(engine::Transform* trSpawn, engine::Transform* wall, const ::monster* wallRow,
                             std::int32_t modelLv, bool isPvPMonster, const std::string& wallList) {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl) ctrl->curWallTran = wall;
    // The wall keeps its world position while it changes parent, so it does not jump away from the
    // town.
    if (trSpawn) wall->SetParent(trSpawn, true);
    // A wall unit is made from its monster row: without one the wall stays scenery.
    if (!wallRow) {
        P::LogError("SpawnWall: the wall '" + wall->Name() + "' has no monster row; it is not made a unit");
        return;
    }
    Enemy* unit = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(wall->GetGameObject());
    if (!unit) return;
    // Clear comes before the flag, the level and InitWallData, so whatever it resets cannot undo
    // the values set for this wall.
    unit->Clear();
    if (isPvPMonster) unit->IsPvPMonster = true;
    unit->level = modelLv;
    unit->InitWallData(wallRow);
    // The wall unit is set up before its monsters are requested, since each of them is added to
    // its SubEnemy list when its model arrives.
    for (const auto& [monsterId, place] : WallList(wallList))
        CreateWallMonster(unit, trSpawn, monsterId, place, modelLv);
}

void EnemyManager::SpawnAtkCityWallEnemies(engine::Transform* trSpawn, engine::Transform* curCity,
                                           std::int32_t lv, std::int32_t fbId, bool loadWallMonster) {
    RW_PATCH(EnemyManager, SpawnAtkCityWallEnemies, trSpawn, curCity, lv, fbId, loadWallMonster);
    engine::Transform* wall = FindWall(curCity);
    if (!wall) return;
    const ::fb* row = DataManager::Instance().GetFbById(fbId);
    // A missing fb row and a missing monster row both end as a null wallRow, which SpawnWall
    // reports; the wall is still activated and reparented by then.
    const ::monster* wallRow = row ? DataManager::Instance().GetMonsterById(row->monsterId) : nullptr;
    SpawnWall(trSpawn, wall, wallRow, lv, false,
              loadWallMonster && row ? row->attackCityWallweapon : std::string());
}

void EnemyManager::SpawnNeutralTownWallEnemies(engine::Transform* trSpawn, std::int32_t townId,
                                               std::int32_t modelLv, engine::Transform* curCity) {
    RW_PATCH(EnemyManager, SpawnNeutralTownWallEnemies, trSpawn, townId, modelLv, curCity);
    engine::Transform* wall = FindWall(curCity);
    if (!wall) return;
    // modelLv serves twice: it selects the building row here and becomes the wall unit's level
    // below.
    const ::cityBuilding* building = DataManager::Instance().GetCityBuildByID(townId, modelLv);
    const ::monster* wallRow =
        building ? DataManager::Instance().GetMonsterById(building->monsterId) : nullptr;
    // Neutral-town walls have no wall-unit list: no wall monster stands on them.
    P::LogError("---------城墙怪物信息");
    SpawnWall(trSpawn, wall, wallRow, modelLv, true, std::string());
}

void EnemyManager::SpawnNeutralPlayerTownWallEnemies(engine::Transform* trSpawn, std::int32_t townId,
                                                     std::int32_t modelLv, engine::Transform* curCity) {
    RW_PATCH(EnemyManager, SpawnNeutralPlayerTownWallEnemies, trSpawn, townId, modelLv, curCity);
    SpawnNeutralTownWallEnemies(trSpawn, townId, modelLv, curCity);
}

void EnemyManager::CreateWallMonster(Enemy* enemyScript, engine::Transform* trSpawn, std::int32_t monsterId,
                                     std::int32_t i, std::int32_t monsterLv) {
    RW_PATCH(EnemyManager, CreateWallMonster, enemyScript, trSpawn, monsterId, i, monsterLv);
    // Set before the row and pool checks, so the flag is raised even when this monster cannot be
    // created.
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->isHavWallApparatus = true;
    const ::monster* row = DataManager::Instance().GetMonsterById(monsterId);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) {
        P::LogError("---------创建城墙怪物出错了 monster " + std::to_string(monsterId));
        return;
    }
    const std::string modelName = WallModelName(*row);
    // The callback may run after this call returns, so it holds checked references instead of raw
    // pointers to the root, the manager and the wall unit.
    engine::Ref<engine::Transform> root = trSpawn;
    engine::Ref<EnemyManager> self = this;
    LiveRef<Enemy> wallUnit(enemyScript);
    pool->GetModelFromPoolSync(modelName, "Enemy", engine::Owned(this, [=](engine::GameObject* go) {
                                   if (!go) {
                                       P::LogError("---------创建城墙怪物出错了" + modelName);
                                       return;
                                   }
                                   EnemyManager* manager = self.Get();
                                   engine::Transform* parent = root.Get();
                                   if (!manager || !parent) {
                                       // The model has no place to go, so it is destroyed here
                                       // rather than left without a parent.
                                       engine::Destroy(go);
                                       return;
                                   }
                                   engine::Transform* tr = go->GetTransform();
                                   tr->SetParent(parent, false);
                                   const engine::Vector3 local = WallMonsterPlace(i);
                                   tr->SetLocalPosition(local);
                                   tr->SetLocalEulerAngles(manager->defAngles);
                                   Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
                                   if (!enemy) return;
                                   enemy->Clear();
                                   enemy->IsPvPMonster = true;
                                   enemy->m_IsWallUpMonster = true;
                                   // A level of zero or less is not applied; the enemy keeps the
                                   // level it has after Clear.
                                   if (monsterLv > 0) enemy->level = monsterLv;
                                   enemy->InitData(
                                       row, modelName, PoolHash(modelName), 155, 155, local,
                                       std::make_shared<HeroSkinCollection>(HeroSkinCollection::Value0()),
                                       nullptr, 1.0f, CharacterHpType::None);
                                   // Stores the world position, while InitData gets the local one.
                                   // It is read after parenting and placing, as it depends on
                                   // both.
                                   manager->dicPoses[i] = tr->Position();
                                   // If the wall unit is gone by now, the monster still stands but
                                   // is not attached to any wall.
                                   if (Enemy* w = wallUnit.Get()) w->SubEnemy.emplace_back(enemy);
                               }));
}

void EnemyManager::CreateWallArcher(engine::Transform* trSpawn, engine::Vector3 pos, engine::Vector3 offset,
                                    std::int32_t index) {
    RW_PATCH(EnemyManager, CreateWallArcher, trSpawn, pos, offset, index);
    const ::monster* row = DataManager::Instance().GetMonsterById(kWallArcherMonster);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) return;
    std::string name = row->model;
    // Unlike WallModelName, the order is appended for type 2 rows only.
    if (row->type == 2 && row->soldierOrder > 1) name += std::to_string(row->soldierOrder);
    const std::string modelName = GameCtrl::ModelVariantName(name);
    engine::Ref<engine::Transform> root = trSpawn;
    engine::Ref<EnemyManager> self = this;
    for (int k = 0; k < 2; ++k) {
        // The two archers stand 1 to either side of pos and 3 further along z, then shifted by
        // offset. With pos.x = 4 and offset.x = 0.5 they get x = 3.5 and 5.5.
        const engine::Vector3 local{pos.x + (k == 0 ? -1.0f : 1.0f) + offset.x, pos.y + offset.y,
                                    pos.z + 3.0f + offset.z};
        pool->GetModelFromPoolSync(modelName, "Enemy", engine::Owned(this, [=](engine::GameObject* go) {
                                       if (!go) return;
                                       EnemyManager* manager = self.Get();
                                       engine::Transform* parent = root.Get();
                                       if (!manager || !parent) {  // the spawner or its root went meanwhile
                                           engine::Destroy(go);
                                           return;
                                       }
                                       // The object is listed before its Enemy is looked up, so
                                       // the list holds game objects and may include one without
                                       // an Enemy.
                                       if (GameCtrl* ctrl = GameCtrl::Instance())
                                           ctrl->wallArcherList.emplace_back(go);
                                       Enemy* enemy =
                                           PlaceSpawnedEnemy(go, parent, local, manager->defAngles);
                                       if (!enemy) return;
                                       enemy->InitData(row, modelName, PoolHash(modelName), 155, 155, local,
                                                       nullptr, nullptr, 1.0f, CharacterHpType::None);
                                       enemy->PlayAni("stay", nullptr, true);
                                       manager->dicPoses[index] = go->GetTransform()->Position();
                                   }));
    }
}

void EnemyManager::SpawnSpiderMini(std::int32_t monsterId, engine::Vector3 pos) {
    RW_PATCH(EnemyManager, SpawnSpiderMini, monsterId, pos);
    const ::monster* row = DataManager::Instance().GetMonsterById(monsterId);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) return;
    // The model name is taken as it stands in the row, with neither an order suffix nor the
    // variant lookup.
    const std::string modelName = row->model;
    pool->GetModelFromPoolSync(modelName, "Enemy",
                               engine::Unowned([row, modelName, pos](engine::GameObject* go) {
                                   // The spawn point is looked up when the model arrives, not when
                                   // it is requested, so the spider goes under whichever spawn
                                   // point is current then.
                                   GameCtrl* ctrl = GameCtrl::Instance();
                                   EnemyManager* manager = EnemyManager::Instance();
                                   engine::Transform* parent = ctrl ? ctrl->enemySpawn.Get() : nullptr;
                                   if (!go) return;
                                   if (!parent || !manager) {  // the spawner or its root went meanwhile
                                       engine::Destroy(go);
                                       return;
                                   }
                                   Enemy* enemy = PlaceSpawnedEnemy(go, parent, pos, manager->defAngles);
                                   if (!enemy) return;
                                   enemy->InitData(row, modelName, PoolHash(modelName), 1, 1, pos, nullptr,
                                                   nullptr, 1.0f, CharacterHpType::None);
                               }));
}

// Shared placing step for archers and spiders; go and parent must not be null. It can return
// nullptr with the object already placed and active, so callers test the result before InitData.
Enemy* EnemyManager::PlaceSpawnedEnemy(engine::GameObject* go, engine::Transform* parent,
                                       engine::Vector3 local, engine::Vector3 angles) {
    engine::Transform* tr = go->GetTransform();
    tr->SetParent(parent, false);
    tr->SetLocalPosition(local);
    tr->SetLocalEulerAngles(angles);
    Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
    go->SetActive(true);
    BattleLinks::Replay().RecordActive(go);
    // Clear is the last step here, which leaves the callers free to run InitData straight
    // afterwards.
    if (enemy) enemy->Clear();
    return enemy;
}
