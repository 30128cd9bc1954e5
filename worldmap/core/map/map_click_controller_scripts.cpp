// What the scripts reach of the map's clicks: the controller, its switch and dispatcher, the edit
// object, and the click, condition and screen-click listeners (Lua functions; one function gives
// equal handlers, so a removal finds what was added).

#include "script/lua/script_binder.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/map_element_event.h"
#include "worldmap/core/map/scene_entity_base.h"

void MapClickController::BindScript(ScriptBinder& b) {
    using C = MapClickController;
    b.Class<C>()
        .StaticProperty("Instance", []() -> C& { return C::Instance(); })
        .StaticField("CameraClickZoomVal", &C::CameraClickZoomVal)
        .Property("IsEnable", &C::IsEnable, &C::SetIsEnable)
        .Property("TouchData", [](C& c) { return c.TouchData(); })
        .Property("CurClickObj", [](const C& c) { return c.CurClickObj(); })
        .Method("SetEditableObj", &C::SetEditableObj)
        .Method("CancelScreenClick", &C::CancelScreenClick)
        .Method("IsCanClick", &C::IsCanClick)
        .Method("AddBuildingClickEvent",
                [](C& c, const EntityHandler& f, SceneElementType kind) { c.AddBuildingClickEvent(f, kind); })
        .Method(
            "RemoveBuildingClickEvent",
            [](C& c, const EntityHandler& f, SceneElementType kind) { c.RemoveBuildingClickEvent(f, kind); })
        .Method("AddConditionEvent",
                [](C& c, const EntityCondition& f, SceneElementType kind) { c.AddConditionEvent(f, kind); })
        .Method("RemoveConditionEvent", [](C& c, const EntityCondition& f,
                                           SceneElementType kind) { c.RemoveConditionEvent(f, kind); })
        .Method("AddScreenClickEvent", [](C& c, const ScreenHandler& f) { c.AddScreenClickEvent(f); })
        .Method("RemoveScreenClickEvent", [](C& c, const ScreenHandler& f) { c.RemoveScreenClickEvent(f); });
}
