/*
 * Turns touches on the map into calls to entities, listeners and scripts. The dispatcher calls
 * OnClick, which asks IsCanClick, the per-kind conditions included, and then either tells the
 * entity and broadcasts the click or ends the current edit; the screen-click handlers run last in
 * both cases. The dispatcher is built on demand by _OnInit, which also registers the controller's
 * own conditions, so dispatcher and condition lists have to be dropped together, as Reset does.
 * ClickedEntity is the shared edit state, changed through SetEditableObj and cleared directly by
 * Reset.
 */
#include "worldmap/core/map/map_click_controller.h"

#include <algorithm>

#include "config/generated/records/buildings.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/map_script_contracts.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_data_base.h"

void MapClickEventController::AddScreenClickEvent(const ScreenHandler& handler) {
    RW_PATCH(MapClickEventController, AddScreenClickEvent, handler);
    if (handler) _CloseEvent.push_back(handler);
}

void MapClickEventController::RemoveScreenClickEvent(const ScreenHandler& handler) {
    RW_PATCH(MapClickEventController, RemoveScreenClickEvent, handler);
    // A multicast removal takes the last one added.
    const auto at = std::find(_CloseEvent.rbegin(), _CloseEvent.rend(), handler);
    // Converts the reverse iterator to a forward one on the same element; base() alone points one
    // past it. With handlers A, B, A and A to remove, the match is index 2, std::next(at) refers
    // to index 1, and its base() is index 2, leaving A, B.
    if (at != _CloseEvent.rend()) _CloseEvent.erase(std::next(at).base());
}

void MapClickEventController::AddBuildingClickEvent(const EntityHandler& handler, SceneElementType kind) {
    RW_PATCH(MapClickEventController, AddBuildingClickEvent, handler, kind);
    if (!handler) return;
    // Stays set once raised: neither removing handlers nor Reset lowers it, so later broadcasts
    // still reach the scripts.
    m_hasClickEvents = true;
    _ClickEvents[kind].push_back(handler);
}

void MapClickEventController::RemoveBuildingClickEvent(const EntityHandler& handler, SceneElementType kind) {
    RW_PATCH(MapClickEventController, RemoveBuildingClickEvent, handler, kind);
    const auto found = _ClickEvents.find(kind);
    if (found == _ClickEvents.end()) return;
    const auto at = std::find(found->second.begin(), found->second.end(), handler);
    if (at != found->second.end()) found->second.erase(at);
}

void MapClickEventController::AddConditionEvent(const EntityCondition& predicate, SceneElementType kind) {
    RW_PATCH(MapClickEventController, AddConditionEvent, predicate, kind);
    if (!predicate) return;
    std::vector<EntityCondition>& list = _ConditionEvents[kind];
    // A predicate is kept once per kind, since _OnInit registers the same one whenever it builds
    // the dispatcher.
    if (std::find(list.begin(), list.end(), predicate) == list.end()) list.push_back(predicate);
}

void MapClickEventController::RemoveConditionEvent(const EntityCondition& predicate, SceneElementType kind) {
    RW_PATCH(MapClickEventController, RemoveConditionEvent, predicate, kind);
    const auto found = _ConditionEvents.find(kind);
    if (found == _ConditionEvents.end()) return;
    const auto at = std::find(found->second.begin(), found->second.end(), predicate);
    if (at != found->second.end()) found->second.erase(at);
}

void MapClickEventController::BroadcastClickEvent(SceneElementType kind,
                                                  WorldMapSystem::SceneEntityBase* entity) {
    RW_PATCH(MapClickEventController, BroadcastClickEvent, kind, entity);
    if (!m_hasClickEvents) return;
    const auto found = _ClickEvents.find(kind);
    if (found != _ClickEvents.end()) {
        // A copy: handlers may add or remove listeners (or click again) while they run.
        const std::vector<EntityHandler> actions = found->second;
        // A handler removed during this loop still gets the current click, and one added during it
        // waits for the next broadcast.
        for (const EntityHandler& handler : actions) {
            if (handler && !handler.IsMissing()) handler(entity);
        }
    }
    // Scripts hear of the click even when the kind has no handlers; a null entity or missing data
    // gives them a null config.
    if (IMapEventMgr* scripts = MapLuaNetBridge::MapEventMgr()) {
        const ElementDataBase* data = entity ? entity->Data() : nullptr;
        scripts->OnMapItemClick(static_cast<std::int32_t>(kind), entity, data ? data->Config() : nullptr);
    }
}

bool MapClickEventController::IsClickConditions(WorldMapSystem::SceneEntityBase* entity,
                                                SceneElementType kind) {
    RW_PATCH(MapClickEventController, IsClickConditions, entity, kind);
    const auto found = _ConditionEvents.find(kind);
    if (found == _ConditionEvents.end()) return true;
    // The index and size are read afresh on each pass and the predicate is copied, because a
    // predicate may change this very list, which could invalidate iterators into it. The first
    // refusal ends the check; an empty list accepts.
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        const EntityCondition predicate = found->second[i];
        if (predicate && !predicate.IsMissing() && !predicate(entity)) return false;
    }
    return true;
}

void MapClickEventController::Reset() {
    RW_PATCH(MapClickEventController, Reset);
    _CloseEvent.clear();
    // Only the lists are emptied. The map entries stay, so a condition check under way keeps a
    // valid list and ends at size 0.
    for (auto& [kind, list] : _ClickEvents)
        list.clear();
    for (auto& [kind, list] : _ConditionEvents)
        list.clear();
}

void MapClickEventController::RunScreenClickEvents() {
    RW_PATCH(MapClickEventController, RunScreenClickEvents);
    const std::vector<ScreenHandler> handlers = _CloseEvent;
    for (const ScreenHandler& handler : handlers) {
        if (handler && !handler.IsMissing()) handler();
    }
}

MapClickController::~MapClickController() {
    // The dispatcher sits on a scene object that can outlive this controller, so the handler bound
    // to this object has to come off first.
    DropTouchData();
}

void MapClickController::DropTouchData() {
    RW_PATCH(MapClickController, DropTouchData);
    // The handler is built from the same object and method as in _OnInit, which makes it equal to
    // the one added there. The component itself stays on its scene object, and _OnInit picks it up
    // again by name.
    if (MapElementEvent* touch = _TouchData.Get())
        touch->RemoveEvent(Touch3DEventType::Click,
                           Scene3DTouchEvent::Handler(this, &MapClickController::OnClick));
    _TouchData = nullptr;
}

void MapClickController::OnInit() {
    RW_PATCH(MapClickController, OnInit);
    GameWorldSingle<MapClickController>::OnInit();
    Register();
}

void MapClickController::Reset() {
    RW_PATCH(MapClickController, Reset);
    MapClickEventController::Reset();
    // Needed after the lists are cleared: with a dispatcher still held, _OnInit would return early
    // and never put back the conditions for InternalCity and CityWall.
    DropTouchData();
    ClickedEntity = nullptr;
}

MapElementEvent* MapClickController::TouchData() {
    RW_PATCH(MapClickController, TouchData);
    _OnInit();
    return _TouchData.Get();
}

void MapClickController::SetIsEnable(bool value) {
    RW_PATCH(MapClickController, SetIsEnable, value);
    _IsEnable = value;
    if (MapElementEvent* touch = _TouchData.Get()) touch->SetIsEnable(value);
}

void MapClickController::_OnInit() {
    RW_PATCH(MapClickController, _OnInit);
    if (_TouchData.Get()) return;
    engine::GameObject* go = engine::GameObject::Find("MapClickController");
    if (!go) go = engine::GameObject::Create("MapClickController");
    MapElementEvent* touch = go->GetComponent<MapElementEvent>();
    if (!touch) touch = go->AddComponent<MapElementEvent>();
    _TouchData = touch;
    engine::GameObject* eye = engine::GameObject::Find("MapCamera");
    touch->OnInit(eye ? eye->GetComponent<engine::Camera>() : nullptr,
                  engine::LayerMask::GetMask({"WorldMap", "WorldMapUI"}));
    touch->AddEvent(Touch3DEventType::Click, Scene3DTouchEvent::Handler(this, &MapClickController::OnClick));
    const EntityCondition condition(this, &MapClickController::InternalClickCondition);
    AddConditionEvent(condition, SceneElementType::InternalCity);
    AddConditionEvent(condition, SceneElementType::CityWall);
}

void MapClickController::OnClick(Scene3DTouchEvent* dispatcher) {
    RW_PATCH(MapClickController, OnClick, dispatcher);
    WorldMapSystem::SceneEntityBase* entity =
        dispatcher ? dispatcher->GetClick<WorldMapSystem::SceneEntityBase>(ClickedEntity.Get()) : nullptr;
    // False for a null entity, so the branch below can use the pointer.
    if (IsCanClick(entity)) {
        entity->OnTouchClick();
        BroadcastClickEvent(entity->Data()->ElementType(), entity);
        // Listeners under None hear every accepted click, after those of the entity's own kind.
        // The scripts are therefore told twice, once with each kind.
        BroadcastClickEvent(SceneElementType::None, entity);
    } else {
        // A click on nothing, or on an entity that is refused, ends the current edit.
        SetEditableObj(nullptr, true);
    }
    RunScreenClickEvents();
}

bool MapClickController::IsCanClick(WorldMapSystem::SceneEntityBase* entity) {
    RW_PATCH(MapClickController, IsCanClick, entity);
    if (!entity) return false;
    if (!WorldMapLinks::Elements().IsInVision(*entity)) return false;
    const ElementDataBase* data = entity->Data();
    if (!data || data->EventType() == SceneEventType::None) return false;
    // The limit itself still counts as clickable; only levels above it are refused.
    if ((m_camera ? m_camera->CurZoomLevel() : 0) > CameraClickZoomVal) return false;
    if (!data->Config()) return false;
    // Conditions under None apply to every entity and are asked before those of its own kind; both
    // sets must agree.
    if (!IsClickConditions(entity, SceneElementType::None)) return false;
    return IsClickConditions(entity, data->ElementType());
}

bool MapClickController::InternalClickCondition(WorldMapSystem::SceneEntityBase* entity) {
    RW_PATCH(MapClickController, InternalClickCondition, entity);
    // One shared bit with ActionOther is enough to refuse, as is a moving camera. Without a camera
    // only the entity check below decides.
    if (m_camera && ((m_camera->StateBits() & MapConstant::ActionOther) != 0 || m_camera->IsCurMove()))
        return false;
    return entity && !WorldMapLinks::City().IsDisableMoveState(*entity);
}

void MapClickController::SetEditableObj(WorldMapSystem::SceneEntityBase* entity, bool isAutoClick) {
    RW_PATCH(MapClickController, SetEditableObj, entity, isAutoClick);
    if (entity != ClickedEntity.Get()) {
        // The old entity leaves edit mode before the new one enters, and ClickedEntity changes
        // after both calls, so CurClickObj still gives the old entity during them. With
        // isAutoClick false the new entity is recorded without InEditable.
        if (ClickedEntity) ClickedEntity->OutEditable();
        if (entity && isAutoClick) entity->InEditable();
        ClickedEntity = entity;
    } else if (entity && isAutoClick) {
        entity->InEditable();
    }
    // Reached on every path, even when the edit entity did not change.
    WorldMapLinks::City().CancelScreenClick(false);
    if (IMapEventMgr* scripts = MapLuaNetBridge::MapEventMgr()) scripts->OnScreenClickEvent();
}

void MapClickController::CancelScreenClick() {
    RW_PATCH(MapClickController, CancelScreenClick);
    // With nothing in edit mode, neither the city nor the scripts are told. Otherwise the city
    // gets two calls, first with false through SetEditableObj, then with true.
    if (!ClickedEntity) return;
    SetEditableObj(nullptr, true);
    WorldMapLinks::City().CancelScreenClick(true);
}
