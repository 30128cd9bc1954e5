#pragma once
// Clicks on the world map. MapClickEventController keeps the listeners: click handlers and click
// conditions per element kind (kind None takes every click) and the screen-click handlers that
// run after every click. MapClickController owns the map's touch dispatcher (on the scene object
// "MapClickController", through "MapCamera" against "WorldMap" and "WorldMapUI"), decides whether
// the entity under a click may be clicked, tells the entity, the listeners and the scripts, and
// keeps the one entity in edit mode. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/mono/game_world_single.h"
#include "platform/core/ref.h"
#include "worldmap/core/map/map_element_event.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/scene_element_type.h"

class Scene3DTouchEvent;
class ScriptBinder;
namespace WorldMapSystem {
class SceneEntityBase;
}

// What the clicks read of the map camera; the map camera sets itself while it lives.
class IMapClickCamera {
public:
    virtual ~IMapClickCamera() = default;
    virtual std::int32_t CurZoomLevel() const = 0;
    // The camera's state word (MapConstant's flags).
    virtual std::int32_t StateBits() const = 0;
    virtual bool IsCurMove() const = 0;
};

class MapClickEventController {
public:
    using EntityHandler = Delegate<void(WorldMapSystem::SceneEntityBase*)>;
    using EntityCondition = Delegate<bool(WorldMapSystem::SceneEntityBase*)>;
    using ScreenHandler = Delegate<void()>;

    virtual ~MapClickEventController() = default;

    void AddScreenClickEvent(const ScreenHandler& handler);
    void RemoveScreenClickEvent(const ScreenHandler& handler);
    // The same handler may be added twice (it then runs twice); a removal takes the first.
    void AddBuildingClickEvent(const EntityHandler& handler, SceneElementType kind);
    void RemoveBuildingClickEvent(const EntityHandler& handler, SceneElementType kind);
    void AddConditionEvent(const EntityCondition& predicate, SceneElementType kind);
    void RemoveConditionEvent(const EntityCondition& predicate, SceneElementType kind);
    // The kind's handlers with the entity, then the scripts' OnMapItemClick; nothing at all while
    // no click handler was ever added.
    void BroadcastClickEvent(SceneElementType kind, WorldMapSystem::SceneEntityBase* entity);
    bool IsClickConditions(WorldMapSystem::SceneEntityBase* entity, SceneElementType kind);
    virtual void Reset();

protected:
    void RunScreenClickEvents();

private:
    std::map<SceneElementType, std::vector<EntityHandler>> _ClickEvents;
    bool m_hasClickEvents = false;
    std::map<SceneElementType, std::vector<EntityCondition>> _ConditionEvents;
    std::vector<ScreenHandler> _CloseEvent;
};

class MapClickController : public MapClickEventController, public GameWorldSingle<MapClickController> {
public:
    // Highest zoom level at which clicks count (the map camera's highest level).
    static inline std::int32_t CameraClickZoomVal = MapConstant::EarthExtra;

    MapClickController() = default;
    ~MapClickController() override;

    // Instance, IsEnable, TouchData, CurClickObj, the edit object and the listener lists.
    static void BindScript(ScriptBinder& b);

    // The map's dispatcher, built when missing.
    MapElementEvent* TouchData();
    bool IsEnable() const { return _IsEnable; }
    void SetIsEnable(bool value);

    void OnClick(Scene3DTouchEvent* dispatcher);
    bool IsCanClick(WorldMapSystem::SceneEntityBase* entity);
    bool InternalClickCondition(WorldMapSystem::SceneEntityBase* entity);
    void SetEditableObj(WorldMapSystem::SceneEntityBase* entity, bool isAutoClick);
    WorldMapSystem::SceneEntityBase* CurClickObj() const { return ClickedEntity.Get(); }
    void CancelScreenClick();

    // The map camera while it lives; without one clicks read zoom level 0, no state, no move.
    void SetCamera(const IMapClickCamera* camera) { m_camera = camera; }

    void OnInit() override;
    // Drops the listeners and the dispatcher (rebuilt on the next read), and the edit object: an
    // entity kept past the scene would be told OutEditable after it was freed.
    void Reset() override;

    // Let go once the entity goes (or its data is destroyed).
    engine::Watched<WorldMapSystem::SceneEntityBase> ClickedEntity;

private:
    void _OnInit();
    // Forgets the dispatcher, taking this controller's click handler off it.
    void DropTouchData();

    engine::Ref<MapElementEvent> _TouchData;
    bool _IsEnable = true;
    const IMapClickCamera* m_camera = nullptr;
};
