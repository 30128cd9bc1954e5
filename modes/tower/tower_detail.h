#pragma once
// Small steps the tower climb's files share: script messages fired, the own heroes under the
// player root, a slot template by slot id, and the "BabelMgr" table.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/grid_template.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/zlua_mgr.h"

namespace tower_detail {

using flow_detail::Children;
using flow_detail::Fire;
using flow_detail::FireInt;

// A message with one bool argument.
inline void FireBool(std::string_view message, bool value) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    const lua::LuaRef args[] = {env->Make(value)};
    mgr.FirLuaMsg(message, args);
}

// A message with arguments made in the live environment by `make` (nothing without one).
template <class... A>
void FireValues(std::string_view message, A... values) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    const lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    const lua::LuaRef args[] = {env->Make(values)...};
    mgr.FirLuaMsg(message, args);
}

// The heroes under the root, first child first.
inline std::vector<Hero*> Heroes(engine::Transform* root) {
    return flow_detail::SideUnits<Hero>(root);
}

// The slot template of a slot id (position id - 1), or null.
inline GridTemplate* TemplateOf(FightTeam& team, std::int32_t slotId) {
    if (slotId < 1 || static_cast<std::size_t>(slotId) > team.slotTemplate.size()) return nullptr;
    return team.slotTemplate[static_cast<std::size_t>(slotId - 1)].get();
}

}  // namespace tower_detail
