#include "worldmap/core/map/map_overlays.h"

#include "assets/city_locate_arrow_control.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"

namespace WorldmapMap {

void RegisterMapOverlayTypes() {
    engine::ComponentTypes::Register<Area>("Area");
    engine::ComponentTypes::Register<AreaManager>("AreaManager");
    engine::resource_detail::TemplateFields<AreaManager>("AreaManager")
        .ComponentOf("allianceRoot", &AreaManager::allianceRoot)
        .ComponentOf("resourceRoot", &AreaManager::resourceRoot);
    engine::ComponentTypes::Register<CityLocateArrow>("CityLocateArrow");
}

void StartupMapOverlays() {
    InstallCityLocateArrowHook();
}

void ResetMapOverlays() {
    CityLocateArrowControl::SetArrowHook(nullptr);
}

}  // namespace WorldmapMap
