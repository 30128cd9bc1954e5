/*
 * Builds the tower city on the resizable element and works out which cells a grid record covers.
 * The city passes loading, showing and resizing to its base and adds a cleared model-change flag
 * and a click report. GridData reads its size through the resource row on each call, so after a
 * change of row or position occupys is stale until UpdateOccupys runs again.
 */
#include "worldmap/core/things/map_small_parts.h"

#include <utility>

#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/base/rhombus_tool.h"

namespace GameMap::Things {

TowerCity::TowerCity(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(TowerCity, tramsform);
    m_IsNeedChangeModel = false;
}

void TowerCity::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(TowerCity, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
}

bool TowerCity::OnShow(engine::Transform* parent) {
    RW_PATCH(TowerCity, OnShow, parent);
    return Base::OnShow(parent);
}

void TowerCity::OnTouchClick() {
    RW_PATCH(TowerCity, OnTouchClick);
    Base::OnTouchClick();
    SceneElementRegistry::ClcikEntity(this);
}

void TowerCity::Init(std::shared_ptr<ElementDataBase> data) {
    RW_PATCH(TowerCity, Init, data);
    Base::Init(std::move(data));
}

void TowerCity::Resize(float cameraY, float size) {
    RW_PATCH(TowerCity, Resize, cameraY, size);
    Base::Resize(cameraY, size);
}

}  // namespace GameMap::Things

namespace WorldMap {

std::int32_t GridData::width() const {
    return res ? res->width : 1;
}
std::int32_t GridData::height() const {
    return res ? res->height : 1;
}

void GridData::UpdateOccupys(engine::Vector3 worldPos) {
    RW_PATCH(GridData, UpdateOccupys, worldPos);
    // The casts drop the fraction toward zero: x = 12.9 starts at 12, and z = -0.9 starts at 0,
    // not -1.
    RhombusTool::TryOccupyLogicCode(occupys, static_cast<int>(worldPos.x), static_cast<int>(worldPos.z),
                                    width(), height());
}

}  // namespace WorldMap
