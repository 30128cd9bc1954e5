// The scripts' manager "ActBattleMgr" over the Lua table.

#include <memory>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "modes/action/act_buffer_module.h"
#include "modes/action/act_records.h"
#include "modes/action/act_skill_action.h"
#include "platform/core/transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"

// Keeps the script table referenced for as long as a manager shares this holder.
struct LuaActBattleMgr::Table {
    lua::LuaRef table;
};

LuaActBattleMgr::LuaActBattleMgr(std::shared_ptr<Table> table) : m_table(std::move(table)) {}

// Gives null when there is no Lua environment, when it is disposed, or when the global is not a
// table, so a caller has to check the result. The table is looked up once: a table assigned to the
// global later is not picked up by this manager.
std::unique_ptr<LuaActBattleMgr> LuaActBattleMgr::Bind() {
    RW_PATCH_STATIC(LuaActBattleMgr, Bind);
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return nullptr;
    lua::LuaRef table = env->Global("ActBattleMgr");
    if (!table.IsTable()) return nullptr;
    return std::unique_ptr<LuaActBattleMgr>(new LuaActBattleMgr(std::make_shared<Table>(Table{table})));
}

// Looks the function up by name at every call, so a function the scripts replace in the table
// takes effect at once. A missing one throws LuaException to the caller instead of being skipped.
template <class... A>
void LuaActBattleMgr::Call(const char* name, const A&... args) {
    const lua::LuaRef fn = m_table->table.Get(name);
    if (!fn.IsFunction()) throw lua::LuaException(std::string("no such function ") + name);
    // The table goes first as self, so NotifyDeath(3, true) arrives as ActBattleMgr:NotifyDeath(3,
    // true) in the scripts.
    fn.Call<void>(m_table->table, args...);
}

// Only tells the scripts; the table reference is not released here.
void LuaActBattleMgr::OnDestroy() {
    RW_PATCH(LuaActBattleMgr, OnDestroy);
    Call("OnDestroy");
}
void LuaActBattleMgr::OnMyRoleDamage(std::int64_t loss, std::int64_t initHp, std::int64_t maxHp) {
    RW_PATCH(LuaActBattleMgr, OnMyRoleDamage, loss, initHp, maxHp);
    // Three values of one type: the compiler would not notice a changed order, and the script
    // receives them by position.
    Call("OnMyRoleDamage", loss, initHp, maxHp);
}
void LuaActBattleMgr::NotifyBossHeath(std::int64_t initHp, std::int64_t maxHp) {
    RW_PATCH(LuaActBattleMgr, NotifyBossHeath, initHp, maxHp);
    // The names are matched as strings at run time, so this spelling has to agree with the
    // function in the script table.
    Call("NotifyBossHeath", initHp, maxHp);
}
void LuaActBattleMgr::NotifyLockBossChanged() {
    RW_PATCH(LuaActBattleMgr, NotifyLockBossChanged);
    Call("NotifyLockBossChanged");
}
void LuaActBattleMgr::NotifySkillKeyCode(std::int32_t index) {
    RW_PATCH(LuaActBattleMgr, NotifySkillKeyCode, index);
    Call("NotifySkillKeyCode", index);
}
void LuaActBattleMgr::Update() {
    RW_PATCH(LuaActBattleMgr, Update);
    Call("Update");
}
void LuaActBattleMgr::NotifyHeroLoadCallback(std::int32_t index) {
    RW_PATCH(LuaActBattleMgr, NotifyHeroLoadCallback, index);
    Call("NotifyHeroLoadCallback", index);
}
void LuaActBattleMgr::NotifyDeath(std::int32_t index, bool myRole) {
    RW_PATCH(LuaActBattleMgr, NotifyDeath, index, myRole);
    Call("NotifyDeath", index, myRole);
}
void LuaActBattleMgr::NotifyRevive(std::int32_t index, bool myRole) {
    RW_PATCH(LuaActBattleMgr, NotifyRevive, index, myRole);
    Call("NotifyRevive", index, myRole);
}
void LuaActBattleMgr::SetGraySkill() {
    RW_PATCH(LuaActBattleMgr, SetGraySkill);
    Call("SetGraySkill");
}
void LuaActBattleMgr::NotifyBuffChanged() {
    RW_PATCH(LuaActBattleMgr, NotifyBuffChanged);
    Call("NotifyBuffChanged");
}
void LuaActBattleMgr::NotifyCollect(CollectState state, std::int32_t collectIndex, std::int32_t gatherTime) {
    RW_PATCH(LuaActBattleMgr, NotifyCollect, state, collectIndex, gatherTime);
    // The scripts receive the state as its number, so renumbering CollectState would change what
    // they read.
    Call("NotifyCollect", static_cast<std::int32_t>(state), collectIndex, gatherTime);
}
void LuaActBattleMgr::ShowBuffTextTips(const std::string& dest, engine::Transform* node) {
    RW_PATCH(LuaActBattleMgr, ShowBuffTextTips, dest, node);
    Call("ShowBuffTextTips", dest, node);
}
// The buff goes as a copy of its record (a value record), without its operation and carrier: the
// scripts may keep it past the buff. The skill action goes as itself (its mirror attaches through
// Register).
void LuaActBattleMgr::OnAddOrDelBuff(std::int32_t index, BufferInfo* buffInfo, bool isAdd) {
    RW_PATCH(LuaActBattleMgr, OnAddOrDelBuff, index, buffInfo, isAdd);
    // Stays empty for a null buff, and the scripts are still called.
    std::shared_ptr<BufferInfo> copy;
    if (buffInfo) {
        copy = std::make_shared<BufferInfo>(*buffInfo);
        // Cleared on the copy only; the live buff keeps both.
        copy->op = nullptr;
        copy->entity = nullptr;
    }
    Call("OnAddOrDelBuff", index, copy, isAdd);
}
void LuaActBattleMgr::CreateAction(std::int32_t actionId, std::int32_t actionType, ActSkillAction* action) {
    RW_PATCH(LuaActBattleMgr, CreateAction, actionId, actionType, action);
    Call("CreateAction", actionId, actionType, action);
}
void LuaActBattleMgr::SendPickUpItem(std::int32_t itemId) {
    RW_PATCH(LuaActBattleMgr, SendPickUpItem, itemId);
    Call("SendPickUpItem", itemId);
}
void LuaActBattleMgr::SetGuideState(std::int32_t argType) {
    RW_PATCH(LuaActBattleMgr, SetGuideState, argType);
    Call("SetGuideState", argType);
}
