#pragma once
// Small steps the battle controller and the formation share across their files: a script message
// fired, a game type tested against a list, the unit on a spawn point's child.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "battle/flow/game_ctrl.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/zlua_mgr.h"

namespace flow_detail {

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

}  // namespace flow_detail
