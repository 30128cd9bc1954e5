// The script surface of the city building effects, names as the scripts use them.
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "city/building_res_tips.h"
#include "city/city_effect_ctrl.h"
#include "city/city_script_table.h"
#include "city/city_wall.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"
#include "script/lua/script_binder.h"
#include "worldmap/elements/base/game_asset.h"

namespace {

// The city's asset components a script attaches to a model by class name: made and owned by the
// asset, holder set, then initialised or registered (a TimeOutUtils knows its holder too).
template <class T>
void PushAdded(lua_State* L, GameAsset& asset) {
    T* com = asset.AddComponent<T>();
    // The branch is compiled for TimeOutUtils alone; the other classes go straight from creation
    // to the push.
    if constexpr (std::is_same_v<T, TimeOutUtils>)
        if (com) com->SetEntity(&asset);
    lua::Push(L, com);
}

const std::map<std::string, void (*)(lua_State*, GameAsset&), std::less<>>& AssetComponents() {
    // Built on the first call and shared afterwards. Each row pairs a class name with its own
    // instantiation of PushAdded, so a new component class becomes available to scripts by adding
    // a row.
    static const std::map<std::string, void (*)(lua_State*, GameAsset&), std::less<>> made = {
        {"CityEffectCtrl", &PushAdded<CityEffectCtrl>},
        {"CityTimeDownCtrl", &PushAdded<CityTimeDownCtrl>},
        {"TimeOutUtils", &PushAdded<TimeOutUtils>},
    };
    return made;
}

// Turns a class name given by a script into a new component on the asset. A name that is not a
// string matches no row and ends in the same exception as an unknown class.
lua::LuaRef AddAssetComponent(GameAsset& asset, const lua::LuaRef& name) {
    lua_State* L = name.LiveState();
    const std::string text = name.Type() == LUA_TSTRING ? name.As<std::string>() : std::string();
    const auto found = AssetComponents().find(text);
    if (!L || found == AssetComponents().end())
        throw lua::LuaException("GameAsset.AddComponent: no asset component class '" + text + "'");
    found->second(L, asset);
    // The called function left the component on top of the stack. The reference is taken from
    // there before the pop, which brings the stack back to its earlier height.
    lua::LuaRef added(L, -1);
    lua_pop(L, 1);
    return added;
}

}  // namespace

// Scripts first call AddComponent on the asset with "CityEffectCtrl", then use the methods bound
// here on the result. RefreshChange can be set but not read back: its getter returns an empty
// reference.
void CityEffectCtrl::BindScript(ScriptBinder& b) {
    b.Class<GameAsset>().Method("AddComponent", &AddAssetComponent);
    using C = CityEffectCtrl;
    b.Class<C>()
        .Method("PlayUpLevelEff", &C::PlayUpLevelEff)
        .Method("OnPlayUpgradeEff", &C::OnPlayUpgradeEff)
        .Method("OnRecycleUpgradeEff", &C::OnRecycleUpgradeEff)
        .Method("SetUpgradeEffectActive", &C::SetUpgradeEffectActive)
        .Method("OnPlayFloorEff", &C::OnPlayFloorEff)
        .Method("PlayFixOverEff", &C::PlayFixOverEff)
        .Method("OnShowScaffold", &C::OnShowScaffold)
        .Method("OnRecycleScaffold", &C::OnRecycleScaffold)
        .Method("SetScaffoldActive", &C::SetScaffoldActive)
        .Method("Release", &C::Release)
        .Property(
            "RefreshChange", [](C&) { return lua::LuaRef{}; },
            [](C& c, lua::LuaRef fn) {
                // The captured reference keeps the script function until another value is set or
                // Release clears it. Anything but a function clears it too. Going through
                // CityScriptTable::Call means a script error is logged and does not break off
                // OnScaffoldLoaded.
                c.RefreshChange =
                    fn.IsFunction() ? std::function<void()>([fn] { CityScriptTable::Call(fn); }) : nullptr;
            });
}
