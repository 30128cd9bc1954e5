/*
 * Keeps the slot grid of the troop-flow mode and links the game to the scripts' wall-build table.
 * The manager is made on first use, and its Start tries the script binding. BuildPlayerGrid lays
 * out a stage on the grid it already holds; otherwise it loads one, stores it through
 * SetTroopFlowGather and lays it out then. Grid and manager are held by references that are tested
 * before use, since either object can be destroyed in between.
 */
#include "modes/troopflow/fight_troop_flow_mgr.h"

#include <fmt/format.h>

#include <utility>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"

// Throws when the scripts or the table are absent, whereas InitLuaWallBuildMgr just returns, so
// callers must be ready for the exception.
void LuaWallBuildMgr::reqCheckInfo(std::int32_t id) {
    RW_PATCH(LuaWallBuildMgr, reqCheckInfo, id);
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) throw lua::LuaException("WallBuildMgr: the scripts have not started");
    const lua::LuaRef table = env->Global("WallBuildMgr");
    if (!table.IsTable()) throw lua::LuaException("WallBuildMgr: no such table");
    const lua::LuaRef fn = table.Get("reqCheckInfo");
    if (!fn.IsFunction()) throw lua::LuaException("no such function reqCheckInfo");
    // The table goes first, as the self argument of a Lua method call.
    fn.Call<void>(table, id);
}

// If the object has been destroyed the reference reads as null, and the next call makes a new one.
FightTroopFlowMgr* FightTroopFlowMgr::instance() {
    if (FightTroopFlowMgr* mgr = mIns.Get()) return mgr;
    engine::GameObject* go = engine::GameObject::Create("FightTroopFlowMgr");
    engine::Object::DontDestroyOnLoad(go);
    auto* mgr = go->AddComponent<FightTroopFlowMgr>();
    mIns = engine::Ref<FightTroopFlowMgr>(mgr);
    return mgr;
}

void FightTroopFlowMgr::Start() {
    InitLuaWallBuildMgr();
}

// May be called repeatedly: it does nothing once bound, and a call that came too early leaves the
// pointer null for a later one to fill.
void FightTroopFlowMgr::InitLuaWallBuildMgr() {
    RW_PATCH(FightTroopFlowMgr, InitLuaWallBuildMgr);
    if (LuaWallBulidMgr) return;
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed() || !env->Global("WallBuildMgr").IsTable()) return;
    LuaWallBulidMgr = std::make_unique<LuaWallBuildMgr>();
}

TroopFlowGather* FightTroopFlowMgr::troopFlowGather() const {
    return m_troopFlowGather.Get();
}

void FightTroopFlowMgr::SetTroopFlowGather(TroopFlowGather* gather) {
    m_troopFlowGather = engine::Ref<TroopFlowGather>(gather);
}

// With a grid at hand the callback runs before this returns; otherwise it runs when the load
// completes.
void FightTroopFlowMgr::BuildPlayerGrid(std::int32_t _fbId, std::function<void()> _onCallback) {
    RW_PATCH(FightTroopFlowMgr, BuildPlayerGrid, _fbId, _onCallback);
    if (TroopFlowGather* gather = troopFlowGather()) {
        gather->BuilderSlot(_fbId);
        if (_onCallback) _onCallback();
        return;
    }
    engine::Ref<FightTroopFlowMgr> self(this);
    ResourceManager::Load(
        AssetUtility::GetGridLoadPrefab(kGridAsset),
        engine::Unowned([self, _fbId, done = std::move(_onCallback)](engine::Object* asset) {
            FightTroopFlowMgr* mgr = self.Get();
            // The cast gives null both for a failed load and for an asset of another type.
            auto* prefab = dynamic_cast<engine::GameObject*>(asset);
            if (mgr && prefab) {
                engine::GameObject* grid = engine::Object::Instantiate(prefab);
                TroopFlowGather* gather = grid ? grid->GetComponent<TroopFlowGather>() : nullptr;
                mgr->SetTroopFlowGather(gather);
                if (gather)
                    gather->BuilderSlot(_fbId);
                else
                    engine::Debug::LogError("TroopFlowGrid: the grid asset has no TroopFlowGather");
            } else if (!prefab) {
                engine::Debug::LogError(fmt::format("TroopFlowGrid: the grid asset did not load"));
            }
            // Stands outside the branches so that the caller is also answered when the manager is
            // gone or the grid is unusable.
            if (done) done();
        }),
        eResCachePolicy::SceneCache);
}
