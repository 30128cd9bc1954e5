/*
 * Registers the overlay component types under their string names, binds the template fields that
 * fill their references and colours, and installs or clears the city locate arrow's hook. Each
 * type that has a field table is registered just before that table. StartupMapOverlays and
 * ResetMapOverlays work as a pair on the hook, which is set through CityLocateArrowControl and not
 * kept here.
 */
#include "worldmap/core/map/map_overlays.h"

#include "assets/city_locate_arrow_control.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"

namespace WorldmapMap {

void RegisterMapOverlayTypes() {
    engine::ComponentTypes::Register<Area>("Area");
    engine::ComponentTypes::Register<AreaManager>("AreaManager");
    // The string is the name used for the field in template data and the pointer is the member it
    // fills, so renaming the member alone leaves the data name as it was.
    engine::resource_detail::TemplateFields<AreaManager>("AreaManager")
        .ComponentOf("allianceRoot", &AreaManager::allianceRoot)
        .ComponentOf("resourceRoot", &AreaManager::resourceRoot);
    engine::ComponentTypes::Register<CityLocateArrow>("CityLocateArrow");
    engine::ComponentTypes::Register<engine::PathCreator>("PathCreator");
    engine::ComponentTypes::Register<engine::RoadMeshCreator>("RoadMeshCreator");
    engine::resource_detail::TemplateFields<engine::RoadMeshCreator>("RoadMeshCreator")
        .ColorField("NormalColor", &engine::RoadMeshCreator::NormalColor)
        .ColorField("OwnSideColor", &engine::RoadMeshCreator::OwnSideColor)
        .ColorField("EnemySideColor", &engine::RoadMeshCreator::EnemySideColor)
        .ComponentOf("meshRenderer", &engine::RoadMeshCreator::meshRenderer);
    engine::ComponentTypes::Register<CityRoadPath>("CityRoadPath");
    engine::resource_detail::TemplateFields<CityRoadPath>("CityRoadPath")
        .ComponentOf("meshCreator", &CityRoadPath::meshCreator)
        .ComponentOf("pathCreator", &CityRoadPath::pathCreator);
    engine::ComponentTypes::Register<MapRoadPath>("MapRoadPath");
    engine::resource_detail::TemplateFields<MapRoadPath>("MapRoadPath")
        .ComponentOf("meshFilter", &MapRoadPath::meshFilter)
        .ComponentOf("meshRenderer", &MapRoadPath::meshRenderer);
}

void StartupMapOverlays() {
    InstallCityLocateArrowHook();
}

// Clears the arrow hook alone; the types and field tables registered above are left as they are.
void ResetMapOverlays() {
    CityLocateArrowControl::SetArrowHook(nullptr);
}

}  // namespace WorldmapMap
