// The script surface of the city building effects, names as the scripts use them.
#include <functional>

#include "city/city_effect_ctrl.h"
#include "city/city_script_table.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

void CityEffectCtrl::BindScript(ScriptBinder& b) {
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
                c.RefreshChange =
                    fn.IsFunction() ? std::function<void()>([fn] { CityScriptTable::Call(fn); }) : nullptr;
            });
}
