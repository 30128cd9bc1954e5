#pragma once
// The record of every element: its buildings row, its model resource row, ids and kinds, and the
// element that owns it.

#include <cstdint>
#include <optional>

#include "worldmap/core/angle_of_view_table.h"
#include "worldmap/core/db/scene_entity_contracts.h"
#include "worldmap/elements/base/scene_element_data.h"

class worldMapRes;

class ElementDataBase : public SceneElementData {
public:
    const buildings* Config() const override { return m_config; }
    void SetConfig(const buildings* config) override { m_config = config; }
    std::int32_t BuildingId() const override { return m_buildingId; }
    void SetBuildingId(std::int32_t id) override { m_buildingId = id; }
    SceneElementType ElementType() const override { return m_elementType; }
    void SetElementType(SceneElementType type) override { m_elementType = type; }
    SceneEventType EventType() const override { return m_eventType; }
    void SetEventType(SceneEventType type) override { m_eventType = type; }
    std::int32_t WorldMapResId() const override { return worldMapResId; }
    // Looks the resource row up; an unknown id keeps the old angle-of-view table.
    void SetWorldMapResId(std::int32_t id) override;
    std::int32_t Id() const override { return m_Id; }
    void SetId(std::int32_t id) override { m_Id = id; }
    void Init() override {}
    void SceneRecycle() override {}
    void SetData(const SimpleElementData* /*data*/) override {}
    void SetConfig(const buildings* config, SceneElementType elementType) override;
    // Drops the resource row, the angle-of-view table and the owner; ids and kinds stay.
    virtual void Destroy();

    const worldMapRes* ResCfg() const { return resCfg; }
    void SetResCfg(const worldMapRes* row) { resCfg = row; }
    // Scale per zoom level; made empty on first read when none was set.
    AngleOfViewTable& WorldMapAngleOfView();
    bool HasWorldMapAngleOfView() const { return worldMapAngleOfView.has_value(); }

    IEventElementData* EventElementData = nullptr;  // the owning element, set by it

private:
    const buildings* m_config = nullptr;
    std::int32_t m_buildingId = -1;
    std::optional<AngleOfViewTable> worldMapAngleOfView;
    std::int32_t worldMapResId = 0;
    const worldMapRes* resCfg = nullptr;
    std::int32_t m_Id = -1;
    SceneElementType m_elementType = SceneElementType::DefualtThings;
    SceneEventType m_eventType = SceneEventType::None;
};
