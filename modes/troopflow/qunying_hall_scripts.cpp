// The hero hall's script surface and template slots.
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "modes/troopflow/qunying_table.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

// Scripts reach the controller through the static instance, which is null while no hall is alive,
// and address tables by their 1-based number. The quoted names are the scripts' side of the
// contract: renaming one breaks scripts without any compile error. dragModel and camera are given
// a getter only, so scripts can use these objects but not replace them.
void QunyingHallCtrl::BindScript(ScriptBinder& b) {
    using C = QunyingHallCtrl;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return C::instance.Get(); })
        .Property("dragModel", [](C& c) { return c.dragModel.Get(); })
        .Property("camera", [](C& c) { return c.camera.Get(); })
        .Method("SetCameraActive", &C::SetCameraActive)
        .Method("SetTableDetail", &C::SetTableDetail)
        .Method("SwitchTable", &C::SwitchTable)
        .Method("SetHeroSlider", &C::SetHeroSlider)
        .Method("SetCircular", &C::SetCircular)
        .Method("PlayUpEff", &C::PlayUpEff)
        .Method("PlayTableUpEff", &C::PlayTableUpEff)
        .Method("PlayShangzhenEff", &C::PlayShangzhenEff)
        .Method("PlayXiazhenEff", &C::PlayXiazhenEff)
        .Method("PlayCollectionEff", &C::PlayCollectionEff)
        .Method("PlayIncreaseCount", &C::PlayIncreaseCount)
        .Method("SetDragModelVisible", &C::SetDragModelVisible);
}

// The settings and state are bound straight to the members, so a script's write runs no code of
// the class; whatever depends on a new value has to pick it up by reading the member.
// StartFastRotate needs a wrapper because its callback arrives as a Lua value.
void QunyingRotate::BindScript(ScriptBinder& b) {
    using C = QunyingRotate;
    b.Class<C>()
        .Base<engine::Component>()
        .StaticProperty("instance", [] { return C::instance.Get(); })
        .Field("isStop", &C::isStop)
        .Field("stopTime", &C::stopTime)
        .Field("stopTimeLimit", &C::stopTimeLimit)
        .Field("timeLimit", &C::timeLimit)
        .Field("speed", &C::speed)
        .Field("fastSpeedProp", &C::fastSpeedProp)
        .Field("target", &C::target)
        .Field("isAuto", &C::isAuto)
        .Field("isFast", &C::isFast)
        .Field("curTableIdx", &C::curTableIdx)
        .Field("studyTurnTime", &C::studyTurnTime)
        .Method("StopRotate", &C::StopRotate)
        .Method("DragStart", &C::DragStart)
        .Method("DragEnd", &C::DragEnd)
        .Method("StartFastRotate", [](C& c, std::int32_t clickIdx, float duration, lua::LuaRef fn) {
            // Stays empty when the script passes nil or anything else that is not a function, so
            // StartFastRotate must cope with an empty callback.
            C::Callback done;
            if (fn.IsFunction())
                done = [fn](std::int32_t k) {
                    // The callback is run by the turntable's code, so a script error is logged
                    // here and does not unwind through the turn. The lambda keeps its own copy of
                    // fn, because the parameter is gone once this binding returns.
                    try {
                        fn.Call<void>(k);
                    } catch (const std::exception& e) {
                        P::LogException(e);
                    }
                };
            c.StartFastRotate(clickIdx, duration, std::move(done));
        });
}

// Index is written through SetIndex, whereas heroId, level and exp are bound to the members
// directly: a script that sets one of these changes the number and triggers nothing else. BIsEmpty
// can only be read.
void QunyingTable::BindScript(ScriptBinder& b) {
    using C = QunyingTable;
    b.Class<C>()
        .Base<engine::Component>()
        .Property("BIsEmpty", &C::BIsEmpty)
        .Property("Index", &C::Index, &C::SetIndex)
        .Field("heroId", &C::heroId)
        .Field("level", &C::level)
        .Field("exp", &C::exp)
        .Method("Init", &C::Init)
        .Method("InitModel", &C::InitModel)
        .Method("CheckToCurTable", &C::CheckToCurTable)
        .Method("SetHeroSlider", &C::SetHeroSlider)
        .Method("SetCircular", &C::SetCircular)
        .Method("PlayIncreaseCount", &C::PlayIncreaseCount)
        .Method("PlayUpEff", &C::PlayUpEff)
        .Method("PlayShangzhenEff", &C::PlayShangzhenEff)
        .Method("PlayXiazhenEff", &C::PlayXiazhenEff)
        .Method("PlayCollectionEff", &C::PlayCollectionEff)
        .Method("OnSelect", &C::OnSelect);
}

// Only methods are bound, so scripts cannot touch the hero's table or widget references from here.
void QunyingHero::BindScript(ScriptBinder& b) {
    using C = QunyingHero;
    b.Class<C>()
        .Base<engine::Component>()
        .Method("GetUnitTime", &C::GetUnitTime)
        .Method("SetUnitTime", &C::SetUnitTime)
        .Method("IsOnTable", &C::IsOnTable)
        .Method("CreateHero", &C::CreateHero)
        .Method("SwitchType", &C::SwitchType)
        .Method("SetHeroSlider", &C::SetHeroSlider)
        .Method("SetCircular", &C::SetCircular)
        .Method("PlayIncreaseCount", &C::PlayIncreaseCount);
}

namespace QunyingHall {

// Each type is registered under the same name that its slot list uses below, so a renamed
// component has to change in both places. The slot names are matched as text too, and must stay
// equal to those in the templates.
void RegisterTemplates() {
    using engine::resource_detail::TemplateFields;
    engine::ComponentTypes::Register<QunyingHallCtrl>("QunyingHallCtrl");
    engine::ComponentTypes::Register<QunyingRotate>("QunyingRotate");
    engine::ComponentTypes::Register<QunyingTable>("QunyingTable");
    engine::ComponentTypes::Register<QunyingHero>("QunyingHero");
    // The order of tableList is what gives tables their numbers: its first entry answers to table
    // 1 in all of the controller's calls. Members not listed here, such as changeMaterials, get
    // nothing from these slots.
    TemplateFields<QunyingHallCtrl>("QunyingHallCtrl")
        .Object("dragModel", &QunyingHallCtrl::dragModel)
        .ComponentListOf<QunyingTable>("tableList", &QunyingHallCtrl::tableList)
        .ComponentOf<engine::Camera>("camera", &QunyingHallCtrl::camera);
    // QunyingCarousel reads two lists of these names with different offsets: table k is degrees[k
    // - 1] but degreeLimit[k], whose element 0 is unused. Adding a table means extending both, and
    // tables as well.
    TemplateFields<QunyingRotate>("QunyingRotate")
        .ComponentListOf<QunyingTable>("tables", &QunyingRotate::tables)
        .FloatList("degrees", &QunyingRotate::degrees)
        .FloatList("degreeLimit", &QunyingRotate::degreeLimit);
    // The renderers are bound as the base Renderer type, so the slots are not tied to one kind of
    // renderer.
    TemplateFields<QunyingTable>("QunyingTable")
        .ComponentOf<QunyingHero>("m_oCurHero", &QunyingTable::m_oCurHero)
        .ComponentOf<engine::Renderer>("selfRender", &QunyingTable::selfRender)
        .ComponentListOf<engine::Renderer>("baoshiRender", &QunyingTable::baoshiRender)
        .Object("effUp", &QunyingTable::effUp)
        .Object("effZS", &QunyingTable::effZS)
        .Object("effRed", &QunyingTable::effRed)
        .Object("effYellow", &QunyingTable::effYellow)
        .Object("effShangzhen", &QunyingTable::effShangzhen)
        .Object("effXiazhen", &QunyingTable::effXiazhen)
        .Object("effCollection", &QunyingTable::effCollection);
    // oQunyingTable is the way back from a hero to its table, the counterpart of m_oCurHero.
    // QunyingHallCtrl follows it when a tap lands on a hero; left empty, such a tap chooses
    // nothing.
    TemplateFields<QunyingHero>("QunyingHero")
        .ComponentOf<QunyingTable>("oQunyingTable", &QunyingHero::oQunyingTable)
        .ComponentOf<UIWidget>("widget", &QunyingHero::widget);
}

}  // namespace QunyingHall
