#pragma once
// The contract of element data: its config row, ids and kinds. HashId keys the element
// registries and is the element id unless a kind has its own range.

#include <cstdint>

#include "assets/pools/i_scene_element_recycle.h"
#include "worldmap/core/scene_element_type.h"
#include "worldmap/elements/base/camp_enum.h"

class buildings;
class SimpleElementData;

class SceneElementData : public ISceneElementRecycle {
public:
    ~SceneElementData() override = default;

    virtual const buildings* Config() const = 0;
    virtual void SetConfig(const buildings* config) = 0;
    virtual std::int32_t BuildingId() const = 0;
    virtual void SetBuildingId(std::int32_t id) = 0;
    virtual SceneElementType ElementType() const = 0;
    virtual void SetElementType(SceneElementType type) = 0;
    virtual SceneEventType EventType() const = 0;
    virtual void SetEventType(SceneEventType type) = 0;
    virtual std::int32_t WorldMapResId() const = 0;
    virtual void SetWorldMapResId(std::int32_t id) = 0;
    virtual std::int32_t Id() const = 0;
    virtual void SetId(std::int32_t id) = 0;
    virtual void Init() = 0;
    void SceneRecycle() override = 0;
    virtual void SetData(const SimpleElementData* data) = 0;
    virtual void SetConfig(const buildings* config, SceneElementType elementType) = 0;
    virtual std::int32_t HashId() const { return Id(); }
};
