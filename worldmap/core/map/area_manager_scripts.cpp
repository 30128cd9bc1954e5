// What the scripts reach of the ground areas: the live manager, the updates and groups by token,
// the area types, the resource colours and the merge itself.

#include <cstdint>
#include <string>
#include <vector>

#include "script/lua/script_binder.h"
#include "worldmap/core/map/area_manager.h"

// Registers the area manager with the script binder: one class for a token's group, one for the
// manager and one enum for the area types. Scripts start from Instance, call the updates by token
// on it, and get a group back from GetObj.
void AreaManager::BindScript(ScriptBinder& b) {
    using G = AreaGroup;
    // A group shows scripts its object alone, and read-only; the cancellation source and the pool
    // handles stay on the native side.
    b.Class<G>().Property("go", [](const G& g) { return g.go.Get(); });
    using C = AreaManager;
    // Composite goes through a lambda because it is overloaded: a bare &C::Composite would not
    // tell the binder which version to take.
    b.Class<C>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .Static("UintToColor", &C::UintToColor)
        .Property(
            "allianceRoot", [](C& c) { return c.allianceRoot.Get(); },
            [](C& c, engine::Transform* root) { c.allianceRoot = root; })
        .Property(
            "resourceRoot", [](C& c) { return c.resourceRoot.Get(); },
            [](C& c, engine::Transform* root) { c.resourceRoot = root; })
        .Field("areaType", &C::areaType)
        .Field("initColor", &C::initColor)
        .Method("Composite",
                [](const C& c, const std::vector<std::int32_t>& slots) { return c.Composite(slots); })
        .Method("AreaUpdate", &C::AreaUpdate)
        .Method("GetObj", &C::GetObj)
        .Method("Show", &C::Show)
        .Method("Hide", &C::Hide)
        .Method("HideList", &C::HideList)
        .Method("Delete", &C::Delete)
        .Method("DeleteAll", &C::DeleteAll)
        .Method("SetAreaType", &C::SetAreaType)
        .Method("SetAreaActive", &C::SetAreaActive)
        .Method("OpenAreaColor", &C::OpenAreaColor)
        .Method("LoadAllAreaColor", &C::LoadAllAreaColor)
        .Method("LoadResourceArea", &C::LoadResourceArea)
        .Method("OnActive", &C::OnActive);
    // The enum is scoped, so scripts need these named values for areaType and SetAreaType.
    b.Enum<AreaType>(
        {{"None", AreaType::None}, {"Alliance", AreaType::Alliance}, {"Resource", AreaType::Resource}});
}
