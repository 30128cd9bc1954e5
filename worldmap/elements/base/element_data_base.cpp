/*
 * Ties an element's rows to the values derived from them: a new resource id brings its row and
 * view table, and a config row set together with a kind brings the event type.
 */
#include "worldmap/elements/base/element_data_base.h"

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"

void ElementDataBase::SetWorldMapResId(std::int32_t id) {
    RW_PATCH(ElementDataBase, SetWorldMapResId, id);
    worldMapResId = id;
    // An unknown id leaves resCfg null although worldMapResId already holds the new id.
    resCfg = DataManager::Instance().GetWorldMapResById(id);
    if (resCfg) worldMapAngleOfView = AngleOfViewTable::From(resCfg->AngleOfView());
}

void ElementDataBase::SetConfig(const buildings* config, SceneElementType elementType) {
    RW_PATCH(ElementDataBase, SetConfig, config, elementType);
    m_config = config;
    m_elementType = elementType;
    // The SetConfig that takes only a row leaves the event type as it was.
    m_eventType = config ? static_cast<SceneEventType>(config->EventType) : SceneEventType::None;
}

AngleOfViewTable& ElementDataBase::WorldMapAngleOfView() {
    if (!worldMapAngleOfView) {
        worldMapAngleOfView.emplace();
        worldMapAngleOfView->reserve(7);
    }
    return *worldMapAngleOfView;
}

void ElementDataBase::Destroy() {
    RW_PATCH(ElementDataBase, Destroy);
    resCfg = nullptr;
    worldMapAngleOfView.reset();
    EventElementData = nullptr;
}
