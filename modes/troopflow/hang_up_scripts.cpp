// HangUpManager's script surface and its rig template's slots.
#include <utility>

#include "modes/troopflow/hang_up_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/local_nav_mesh_builder.h"
#include "platform/render/camera.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

// A script function as an action; none for a value that is not a function.
std::function<void()> HangUpAction(const lua::LuaRef& fn) {
    // A null action stands for "no callback"; AfterGetHuangUpRewardTwoStep tests for it before
    // calling.
    if (!fn.IsFunction()) return nullptr;
    // The lambda holds its own copy of the script reference, because the action can be called
    // after the binding that made it has returned.
    return [fn] {
        try {
            // Called without arguments, and a result of the script function is not used.
            fn.Call<void>();
        } catch (const std::exception& e) {
            // A script error ends here in the log. If it passed on, it would break off
            // AfterGetHuangUpRewardTwoStep at its first step, and the sound and the clearing of
            // the coins that follow would not happen.
            P::LogException(e);
        }
    };
}

}  // namespace

// Declares what scripts may reach under the names given here; renaming an entry breaks the scripts
// that use it, while the C++ member can be renamed freely. Methods that take a callback go through
// small lambdas, which turn the script function into an action with HangUpAction. The two-step
// routine takes that action by value, so it lives in the routine's own frame across the wait.
void HangUpManager::BindScript(ScriptBinder& b) {
    using C = HangUpManager;
    // The instance is read anew at each access, so scripts get null once OnDestroy has cleared it
    // and should not rely on an earlier result. The scene nodes are offered through getters that
    // unwrap the reference, so a script receives the node itself or null and is given no setter
    // for the slot.
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return C::instance.Get(); })
        .Field("forbidClick", &C::forbidClick)
        .Field("curOpenBoxShowTime", &C::curOpenBoxShowTime)
        .Field("coinFlyCd", &C::coinFlyCd)
        .Field("coinFlyTime", &C::coinFlyTime)
        .Property("heroPoints", [](C& c) { return c.heroPoints.Get(); })
        .Property("enemyPoints", [](C& c) { return c.enemyPoints.Get(); })
        .Property("bossPoints", [](C& c) { return c.bossPoints.Get(); })
        .Property("rewardBoxPoints", [](C& c) { return c.rewardBoxPoints.Get(); })
        .Property("herosParent", [](C& c) { return c.herosParent.Get(); })
        .Property("enemysParent", [](C& c) { return c.enemysParent.Get(); })
        .Property("heroPoints2", [](C& c) { return c.heroPoints2.Get(); })
        .Property("coinParent", [](C& c) { return c.coinParent.Get(); })
        .Property("rewardBox", [](C& c) { return c.rewardBox.Get(); })
        .Property("newHangupBoxPos", [](C& c) { return c.newHangupBoxPos.Get(); })
        .Property("HangUpPlane", [](C& c) { return c.HangUpPlane.Get(); })
        .Property("HangUpObstacle", [](C& c) { return c.HangUpObstacle.Get(); })
        .Property("bgPlane", [](C& c) { return c.bgPlane.Get(); })
        .Property("bgDayEft", [](C& c) { return c.bgDayEft.Get(); })
        .Property("bgNightEft", [](C& c) { return c.bgNightEft.Get(); })
        .Property("LevelPoint3D", [](C& c) { return c.LevelPoint3D.Get(); })
        .Method("InitHangUp", &C::InitHangUp)
        .Method("StartHangUp", &C::StartHangUp)
        .Method("StopHangUp", &C::StopHangUp)
        .Method("GetHangUpState", &C::GetHangUpState)
        .Method("ReCreateHangupHero", &C::ReCreateHangupHero)
        .Method("createSolider", &C::createSolider)
        .Method("SetHuangUpTime", &C::SetHuangUpTime)
        .Method("OpenHuangUpUI", &C::OpenHuangUpUI)
        .Method("AfterCloseGuajiAward",
                [](C& c, lua::LuaRef fn) { c.AfterCloseGuajiAward(HangUpAction(fn)); })
        .Method("AfterGetHuangUpRewardOneStep",
                [](C& c, lua::LuaRef fn) { c.AfterGetHuangUpRewardOneStep(HangUpAction(fn)); })
        // The scripts cannot run an engine routine themselves: the manager runs it.
        .Method(
            "AfterGetHuangUpRewardTwoStep",
            [](C& c, lua::LuaRef fn) { c.StartCoroutine(c.AfterGetHuangUpRewardTwoStep(HangUpAction(fn))); })
        .Method("CloseHuangUpUI", &C::CloseHuangUpUI)
        .Method("SetLevelPoint3D", &C::SetLevelPoint3D)
        .Method("OnRefresh2DPosition", &C::OnRefresh2DPosition);
}

// Ties the slots of the rig's template to the members. The strings are the template's field names
// and have to match it, even where a member is renamed. Members found or made at run time are not
// listed: Awake looks up hangUpCamera and takes bgrender from bgPlane, so bgPlane has to be filled
// before Awake runs.
void HangUpManager::RegisterTemplate() {
    using C = HangUpManager;
    // The component is registered under the same name that the field table below uses; the two
    // must stay equal. It differs from kRigName, which names the rig object and is spelled
    // "HangUpManger".
    engine::ComponentTypes::Register<C>("HangUpManager");
    using engine::Transform;
    // Each call matches the member's kind: plain numbers, a component on a node, a whole object,
    // or a list of materials. In newHangUpMaterials the first entry matters most, as
    // ChangeBgMaterial paints that one and does nothing when it is absent.
    engine::resource_detail::TemplateFields<C>("HangUpManager")
        .Float("coinFlyCd", &C::coinFlyCd)
        .Float("coinFlyTime", &C::coinFlyTime)
        .ComponentOf<Transform>("heroPoints", &C::heroPoints)
        .ComponentOf<Transform>("enemyPoints", &C::enemyPoints)
        .ComponentOf<Transform>("bossPoints", &C::bossPoints)
        .ComponentOf<Transform>("rewardBoxPoints", &C::rewardBoxPoints)
        .ComponentOf<Transform>("herosParent", &C::herosParent)
        .ComponentOf<Transform>("enemysParent", &C::enemysParent)
        .ComponentOf<Transform>("heroPoints2", &C::heroPoints2)
        .ComponentOf<Transform>("coinParent", &C::coinParent)
        .ComponentOf<Transform>("rewardBox", &C::rewardBox)
        .ComponentOf<Transform>("newHangupBoxPos", &C::newHangupBoxPos)
        .Object("HangUpPlane", &C::HangUpPlane)
        .Object("HangUpObstacle", &C::HangUpObstacle)
        .ComponentOf<engine::LocalNavMeshBuilder>("mLocalNavMeshBuilder", &C::mLocalNavMeshBuilder)
        .Object("bgPlane", &C::bgPlane)
        .MaterialList("dawnMaterials", &C::dawnMaterials)
        .MaterialList("dayMaterials", &C::dayMaterials)
        .MaterialList("duskMaterials", &C::duskMaterials)
        .MaterialList("nightMaterials", &C::nightMaterials)
        .MaterialList("newHangUpMaterials", &C::newHangUpMaterials)
        .ComponentOf<Transform>("bgDayEft", &C::bgDayEft)
        .ComponentOf<Transform>("bgNightEft", &C::bgNightEft)
        .ComponentOf<Transform>("LevelPoint3D", &C::LevelPoint3D);
}
