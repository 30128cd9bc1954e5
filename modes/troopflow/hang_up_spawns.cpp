// The idle battle's units: the squad and first enemies, the player heroes' routine and the two
// spawns from the model pool.
#include <fmt/format.h>

#include <memory>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/hang_up_manager.h"
#include "modes/troopflow/hangup_choices.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/zlua_mgr.h"

namespace {

// A model from the pool may already carry an agent from an earlier spawn, so one is added only
// when the lookup finds none.
engine::NavMeshAgent* HangUpAgentOf(engine::GameObject* go) {
    auto* agent = go->GetComponent<engine::NavMeshAgent>();
    return agent ? agent : go->AddComponent<engine::NavMeshAgent>();
}

}  // namespace

// A constant whose text does not parse as an integer reads as 0, which the callers here take as
// "off": no player heroes for hangup_heronum, no skills for hangup_heroskill.
std::int32_t HangUpManager::ConstantInt(const std::string& name) {
    const std::string text = DataManager::Instance().GetConstantByName(name);
    return Rw::Tool::TryParseInt32(text).value_or(0);
}

// Reads breachLev from the table that Lua's ArmyMgr.GetArmyHeroDataById returns for this hero.
// Each step is checked before the next one uses it, and a missing table, function or field gives
// 0, so a spawn goes on without the level.
std::int32_t HangUpManager::GetBreachLev(std::int32_t heroId) {
    RW_PATCH_STATIC(HangUpManager, GetBreachLev, heroId);
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return 0;
    // The try also covers the conversion at the end, so a Lua error inside the function or a value
    // of the wrong type is logged and becomes 0 instead of escaping into the spawn callback.
    try {
        const lua::LuaRef table = env->Global("ArmyMgr");
        if (!table.IsTable()) return 0;
        const lua::LuaRef fn = table.Get("GetArmyHeroDataById");
        if (!fn.IsFunction()) return 0;
        const lua::LuaRef data = fn.Call<lua::LuaRef>(heroId);
        if (!data.IsTable()) return 0;
        const lua::LuaRef lev = data.Get("breachLev");
        if (lev.IsNil()) return 0;
        return lev.As<std::int32_t>();
    } catch (const lua::LuaException& e) {
        engine::Debug::LogError(fmt::format("ArmyMgr.GetArmyHeroDataById({}): {}", heroId, e.what()));
        return 0;
    }
}

// Spawns one unit per child of the two point parents, from the last child to the first. With five
// hero points the order is 4, 3, 2, 1, 0: points 4 to 1 draw a random id from heroRemoteId, and
// point 0 gets the first heroMeleeId. An empty id list passes id 0 on, and the spawn ends early
// when no row has that id.
void HangUpManager::createSolider() {
    RW_PATCH(HangUpManager, createSolider);
    HeroList.clear();
    if (engine::Transform* points = heroPoints.Get()) {
        for (int i = points->ChildCount() - 1; i >= 0; --i) {
            if (i == 0)
                CreateHero(heroMeleeId.empty() ? 0 : heroMeleeId[0], 0, kSoldier);
            else
                CreateHero(HangUpChoices::PickId(heroRemoteId), i, kSoldier);
        }
    }
    if (engine::Transform* points = enemyPoints.Get()) {
        for (int i = points->ChildCount() - 1; i >= 0; --i)
            CreateEnemy(HangUpChoices::PickId(enemyMeleeId), i);
    }
}

engine::Coroutine HangUpManager::InitCreateHero() {
    co_await engine::WaitForSeconds(0.1f);
    // Tested after the wait, not before it, so player heroes that appeared during the 0.1 seconds
    // are not spawned a second time.
    if (HasPlayerHero()) co_return;
    const std::int32_t n = ConstantInt("hangup_heronum");
    FightTeam* team = FightTeam::Instance();
    if (!team || n <= 0) co_return;
    const std::vector<std::int32_t> ids = team->getAllHeroIds();
    // The smaller of the constant and the number of ids decides: a constant of 3 with five ids
    // places the first three at points 0 to 2, with two ids just those two. The index is both the
    // place in the list and the spawn point.
    for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(ids.size()); ++i)
        CreateHero(ids[static_cast<std::size_t>(i)], i, kPlayerHero);
}

// Resolves the model name, asks the pool for the object and does the rest of the setup in the
// callback. type chooses between the squad (kSoldier, at heroPoints) and the player's own heroes
// (kPlayerHero, at heroPoints2, with their quality, star and breach level).
void HangUpManager::CreateHero(std::int32_t heroId, std::int32_t point, std::int32_t type) {
    RW_PATCH(HangUpManager, CreateHero, heroId, point, type);
    DataManager& dm = DataManager::Instance();
    const ::hero* row = dm.GetHeroById(heroId, 0, false);
    if (!row) return;
    std::string model = row->model;
    // Only the player's heroes can wear a camp model; an empty answer keeps the model of the row.
    if (type == kPlayerHero) {
        if (FightTeam* team = FightTeam::Instance()) {
            const std::string camp = team->GetHeroCampModel(model, row->Id, false);
            if (!camp.empty()) model = camp;
        }
    }
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        engine::Debug::LogError("HangUpManager: no model pool for " + model);
        return;
    }
    const std::string variant = "Hero" + mHangUpNameFix;
    // The callback holds a Ref and tests it before use, so a manager that has gone by then is not
    // touched. row is captured as a plain pointer, so the config row has to outlive the request.
    engine::Ref<HangUpManager> self(this);
    pool->GetModelFromPoolSync(
        model, variant, engine::Unowned([self, row, model, variant, point, type](engine::GameObject* go) {
            HangUpManager* mgr = self.Get();
            if (!mgr || !go) return;
            engine::Transform* t = go->GetTransform();
            t->SetParent(mgr->herosParent.Get(), false);
            // The position is set after the parent: SetParent with false keeps the local values,
            // so a world position set earlier would shift with the new parent. InitData reads this
            // position further down, so it must be final by then.
            t->SetPosition(mgr->PointPosition(type == kSoldier ? mgr->heroPoints : mgr->heroPoints2, point));
            t->SetLocalRotation(engine::Quaternion::Identity());
            // Squad soldiers go into InitData with these zeros; only player heroes replace them.
            std::int32_t quality = 0;
            std::int32_t star = 0;
            std::int32_t breach = 0;
            if (type == kPlayerHero) {
                quality = row->heroQuality;
                star = row->hfStar;
                breach = GetBreachLev(row->Id);
            }
            engine::NavMeshAgent* agent = HangUpAgentOf(go);
            Hero* h = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
            if (!h) return;
            h->HideHpPanel();
            h->SetIsHangUpMode(true);
            DataManager& data = DataManager::Instance();
            auto skins = std::make_shared<HeroSkinCollection>(data.GetShowIdByHeroId(row->Id));
            // Built from the same model and variant as the pool request, so the hash given to the
            // hero matches the key its object was fetched under.
            const std::int32_t hash = PoolManager::KeyHash(PoolManager::GetModelCacheKey(model, variant));
            h->InitData(row, model, hash, 1, 1, quality, star, 1, breach, t->Position(), skins, nullptr,
                        nullptr, 1.0f, static_cast<CharacterHpType>(0));
            agent->SetRadius(1.0f);
            agent->SetAvoidancePriority(agent->AvoidancePriority() - 2);
            agent->SetRadius(0.45f);
            h->SetAgentEnabled(true);
            const HeroSkin& worn = skins->GetWear();
            h->showSkinLevEff(row->Id, worn.skinId, worn.skinLev);
            h->inHangUp = ConstantInt("hangup_heroskill") > 0;
            // Soldiers at point 2 and beyond get a speed of 0.1, while points 0 and 1 keep theirs.
            // This comes after InitData, so the setup there cannot overwrite it.
            if (type == kSoldier && point >= 2) agent->SetSpeed(0.1f);
            go->SetActive(true);
            // The hero joins HeroList before its fight starts, so code run by StartFight already
            // finds it in the list.
            mgr->HeroList.push_back(LiveRef<Hero>(h));
            h->StartFight(true);
        }));
}

void HangUpManager::CreateEnemy(std::int32_t enemyId, std::int32_t point) {
    RW_PATCH(HangUpManager, CreateEnemy, enemyId, point);
    Enemy::CleanCachedAttr();
    const ::monster* row = DataManager::Instance().GetMonsterById(enemyId);
    if (!row) {
        engine::Debug::LogWarning(fmt::format("HangUpManager: no monster row {}", enemyId));
        return;
    }
    std::string model = row->model;
    // Only rows of type 2 with a soldierOrder above 1 get the number appended: model "a" with
    // order 3 becomes "a3", with order 1 it stays "a".
    if (row->soldierOrder > 1 && row->type == 2) model += std::to_string(row->soldierOrder);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        engine::Debug::LogError("HangUpManager: no model pool for " + model);
        return;
    }
    const std::string variant = "Enemy" + mHangUpNameFix;
    engine::Ref<HangUpManager> self(this);
    pool->GetModelFromPoolSync(
        model, variant, engine::Unowned([self, row, model, variant, point](engine::GameObject* go) {
            HangUpManager* mgr = self.Get();
            if (!mgr || !go) return;
            engine::Transform* t = go->GetTransform();
            t->SetParent(mgr->enemysParent.Get(), false);
            // Stored positions go first and each is used once. With two in the list and three
            // spawns, the first two spawns take them from the front and the third falls back to
            // its own enemy point.
            if (!mgr->enemyPosList.empty()) {
                t->SetPosition(mgr->enemyPosList.front());
                mgr->enemyPosList.erase(mgr->enemyPosList.begin());
            } else {
                t->SetPosition(mgr->PointPosition(mgr->enemyPoints, point));
            }
            // Half a turn around the vertical axis, against the identity rotation the heroes get,
            // so with parents turned alike the two sides face opposite ways.
            t->SetLocalEulerAngles(engine::Vector3{0.0f, 180.0f, 0.0f});
            engine::NavMeshAgent* agent = HangUpAgentOf(go);
            Enemy* e = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
            if (!e) return;
            // Unlike in CreateHero, the object is activated before InitData runs here.
            go->SetActive(true);
            e->SetIsHangUpMode(true);
            const std::int32_t hash = PoolManager::KeyHash(PoolManager::GetModelCacheKey(model, variant));
            e->InitData(row, model, hash, 0, 1, t->Position(), std::make_shared<HeroSkinCollection>(),
                        nullptr, 1.0f, static_cast<CharacterHpType>(0));
            agent->SetAvoidancePriority(agent->AvoidancePriority() + point + 1);
            agent->SetRadius(0.45f);
            e->SetAgentEnabled(true);
            e->StartFight(true);
        }));
}
