#pragma once
// Small steps the battle controller and the formation share across their files: a script message
// fired, a game type tested against a list, the unit on a spawn point's child, the units of a side.

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/battle_links.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_skills_links.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "script/script_call.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace flow_detail {

// The fight window's team-skill items shown anew (when its script has the function), then the
// team skills' data set up for the fight.
inline void InitTeamSkillView() {
    if (ScriptCall::Has("FightWindow", "UpdateTeamSkillItemView")) {
        try {
            ScriptCall::Call("FightWindow", "UpdateTeamSkillItemView");
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    }
    BattleLinks::Skills().InitTeamSkillData();
}

// The message to the scripts' message manager; nothing while no live environment is there.
inline void Fire(std::string_view message, std::span<const lua::LuaRef> values = {}) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    if (const lua::LuaEnv* env = mgr.LuaEnv(); !env || env->IsDisposed()) return;
    mgr.FirLuaMsg(message, values);
}

// The message with one whole-number argument.
inline void FireInt(std::string_view message, std::int32_t value) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    const lua::LuaRef args[] = {env->Make(value)};
    mgr.FirLuaMsg(message, args);
}

inline bool AnyOf(GameCtrl::GameType type, std::initializer_list<GameCtrl::GameType> types) {
    for (GameCtrl::GameType t : types)
        if (t == type) return true;
    return false;
}

template <class T>
T* UnitOn(engine::Transform* child) {
    return child ? FastCasterCacheExtend::FastGetCache<T>(child->GetGameObject()) : nullptr;
}

// The number of children of a spawn root; 0 without one.
inline std::int32_t Children(const engine::Ref<engine::Transform>& root) {
    const engine::Transform* t = root.Get();
    return t ? t->ChildCount() : 0;
}

// The units of one side under its spawn root, first child first (children without a unit are left
// out).
template <class Unit>
std::vector<Unit*> SideUnits(engine::Transform* root) {
    std::vector<Unit*> units;
    if (!root) return units;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (Unit* unit = UnitOn<Unit>(root->GetChild(i))) units.push_back(unit);
    return units;
}

// A unit that is there, alive, not a wall and active in the scene.
template <class Unit>
bool Standing(Unit* unit) {
    if (!unit || unit->BDead() || unit->IsWall()) return false;
    engine::Transform* t = unit->Transform();
    return t && t->GetGameObject()->ActiveInHierarchy();
}

}  // namespace flow_detail
