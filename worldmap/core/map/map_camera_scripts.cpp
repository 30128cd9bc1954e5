// The map camera as scene files, the scripts and the UI see it: the rig's field table (scene links,
// the cameras by their objects, the zoom and jump tables as arrays of records), its script surface, and the
// UI's world-map camera line answered by the rig.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/base/delegate.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "ui/framework/ui_links.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_test_cameras.h"
#include "worldmap/core/map/world_map_util.h"

namespace {

using engine::LoadResourceStatus;
using engine::resource_detail::LoadFailure;

// An absent key takes the fallback, but a key that is there with another type refuses the scene. A
// JSON null counts as there, so it is refused too; whole numbers are accepted.
float CameraFieldFloat(const nlohmann::json& entry, const char* key, float fallback,
                       const std::string& where) {
    const auto at = entry.find(key);
    if (at == entry.end()) return fallback;
    if (!at->is_number())
        throw LoadFailure(LoadResourceStatus::AssetError, where + "." + key + " is not a number");
    return at->get<float>();
}

// Follows the same rule as CameraFieldFloat, with an empty text for an absent key.
std::string CameraFieldText(const nlohmann::json& entry, const char* key, const std::string& where) {
    const auto at = entry.find(key);
    if (at == entry.end()) return {};
    if (!at->is_string())
        throw LoadFailure(LoadResourceStatus::AssetError, where + "." + key + " is not a text");
    return at->get<std::string>();
}

// Each entry an object of the record's fields; any other value refuses the scene naming the place.
template <class Record>
std::vector<Record> CameraRecords(const nlohmann::json& value, const std::string& where,
                                  Record (*read)(const nlohmann::json&, const std::string&)) {
    if (!value.is_array()) throw LoadFailure(LoadResourceStatus::AssetError, where + " is not an array");
    std::vector<Record> records;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The place grows as the reading goes deeper, so an error names the exact entry: the third
        // record's bad offset is reported under the field's place followed by [2].m_offset.
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!value[i].is_object())
            throw LoadFailure(LoadResourceStatus::AssetError, at + " is not an object");
        records.push_back(read(value[i], at));
    }
    return records;
}

// An entry may leave out any field: scales then stay at 1 and the curve at 0. A new field needs
// its own line here, or the scene's value for it is ignored without an error.
CameraAngleOfView CameraReadView(const nlohmann::json& entry, const std::string& where) {
    CameraAngleOfView view;
    view.m_ZoomName = CameraFieldText(entry, "m_ZoomName", where);
    view.m_ZoomCurve = CameraFieldFloat(entry, "m_ZoomCurve", 0.0f, where);
    view.m_ZoomScale = CameraFieldFloat(entry, "m_ZoomScale", 1.0f, where);
    view.m_FieldZoomScale = CameraFieldFloat(entry, "m_FieldZoomScale", 1.0f, where);
    view.m_Tooltip = CameraFieldText(entry, "m_Tooltip", where);
    return view;
}

CameraJumpAngleOfView CameraReadJump(const nlohmann::json& entry, const std::string& where) {
    CameraJumpAngleOfView jump;
    jump.m_ZoomName = CameraFieldText(entry, "m_ZoomName", where);
    jump.m_offset = CameraFieldFloat(entry, "m_offset", 0.0f, where);
    const auto key = entry.find("m_key");
    if (key != entry.end()) {
        // A value written as 3.0 is refused, since the parser holds it as a floating number; 3
        // passes. Without the key the record keeps its own default.
        if (!key->is_number_integer())
            throw LoadFailure(LoadResourceStatus::AssetError, where + ".m_key is not an integer");
        jump.m_key = key->get<std::int32_t>();
    }
    return jump;
}

template <class Record>
void CameraRecordField(const std::string& key, std::vector<Record> MapCameraController::*member,
                       Record (*read)(const nlohmann::json&, const std::string&)) {
    // Works in two stages. The outer function turns the JSON into records and throws on bad data
    // before any component is touched; the function it returns writes the finished records into a
    // component. The member pointer and the reader let one template serve all three tables.
    engine::resource_detail::RegisterComponentProperty(
        "MapCameraController", key,
        [member, read](const nlohmann::json& value,
                       const std::string& where) -> engine::resource_detail::ComponentSetup {
            std::vector<Record> records = CameraRecords<Record>(value, where, read);
            return [member, records = std::move(records)](engine::Component& c) {
                // Properties are registered under a component name in text, so the actual type is
                // checked here before the member pointer is used on it.
                auto* rig = dynamic_cast<MapCameraController*>(&c);
                if (!rig)
                    throw LoadFailure(LoadResourceStatus::AssetError,
                                      "a field of MapCameraController set on another component");
                // Copied rather than moved, because the setup keeps its records and can be run
                // again for another component.
                rig->*member = records;
            };
        });
}

// The UI's world-map camera line: the rig while one lives.
class MapCameraUILink final : public IWorldMapCamera {
public:
    // The rig is looked up at each call and not stored, so this link may outlive a rig and serve
    // the next one.
    bool HasController() const override { return MapCameraController::Instance() != nullptr; }
    std::optional<engine::Vector2> WorldToScreenPoint(engine::Transform& target,
                                                      engine::RectTransform& parent,
                                                      engine::RectTransform& own) override {
        MapCameraController* rig = MapCameraController::Instance();
        // The rig gets the transform of own to place, and the answer is then read back from that
        // transform's local position. A caller should expect own itself to be moved, not just a
        // point computed. Without a rig, or when the rig refuses, there is no answer.
        if (!rig || !rig->WorldToScreenPoint(&target, &parent, own.GetGameObject()->GetTransform()))
            return std::nullopt;
        const engine::Vector3 local = own.GetGameObject()->GetTransform()->LocalPosition();
        return engine::Vector2{local.x, local.y};
    }
    std::optional<engine::Vector3> UI2World(engine::RectTransform& rect, engine::Camera* uiCamera) override {
        MapCameraController* rig = MapCameraController::Instance();
        engine::Vector3 world;
        // The point is filled in by the rig and handed on when the call succeeds; with no rig or a
        // failed conversion the caller gets an empty optional instead of a made-up position.
        if (!rig || !rig->UI2World(rect.GetGameObject()->GetTransform(), uiCamera, world))
            return std::nullopt;
        return world;
    }
    std::optional<engine::Vector2> GetEntityToUIPosition(const lua::LuaRef& entity,
                                                         engine::RectTransform& rect,
                                                         engine::Vector3 offset) override {
        const WorldMapSystem::SceneEntityBase* base = nullptr;
        try {
            // A nil entity and a value of another type end the same way, as a null base passed to
            // WorldMapUtil. The conversion throws on a wrong type, and the catch keeps that from
            // reaching the UI.
            if (!entity.IsNil()) base = entity.As<WorldMapSystem::SceneEntityBase*>();
        } catch (const std::exception&) {
            base = nullptr;  // not a map entity: placed nowhere
        }
        return WorldMapUtil::GetEntityToUIPosition(base, rect.GetGameObject()->GetTransform(), offset);
    }
};

using CameraAction = Delegate<void()>;

std::function<void()> CameraScriptAction(const CameraAction& action) {
    // An empty delegate must become an empty function. Wrapped in the lambda below it would look
    // set to any test for a callback, and calling it would then invoke an empty delegate.
    if (!action) return nullptr;
    return [action] { action(); };
}

}  // namespace

void MapCameraController::BindScript(ScriptBinder& b) {
    using C = MapCameraController;
    // Scripts reach these members by the quoted names, so a spelling such as ClearBounday or
    // FocusPostion is part of the interface and must stay even if the C++ name changes. Properties
    // given one function can be read but not set. Setting CameraRootPosition runs the full setter,
    // with its clamps, checks and drag callbacks, while the static fields are bound straight to
    // their variables.
    b.Class<MapCameraController>()
        .Base<engine::Component>()
        .StaticProperty("Instance", [] { return C::Instance(); })
        .StaticProperty("IsActive", [] { return C::IsActive(); })
        .StaticField("CameraClickZoomVal", &C::CameraClickZoomVal)
        .StaticField("DefaultInitZoomType", &C::DefaultInitZoomType)
        .StaticField("WaitLoadCompleteTimer", &C::WaitLoadCompleteTimer)
        .StaticField("IsCheckMapBoundary", &C::IsCheckMapBoundary)
        .Property("CurZoomType", &C::CurZoomType, &C::SetCurZoomType)
        .Property("CameraZoom", &C::CameraZoom, &C::SetCameraZoom)
        .Property("CameraRootPosition", &C::GetCameraRootPosition, &C::SetCameraRootPosition)
        .Property("IsInit", &C::IsInit, &C::SetIsInit)
        .Property("IsMove", &C::IsMove)
        .Property("IsCurMove", &C::IsCurMove)
        .Property("MapCamera", &C::MapCamera)
        .Property("CameraRootTransform", &C::CameraRootTransform)
        .Property("MyCityPosition", &C::MyCityPosition)
        .Method("CameraZoomVal", &C::CameraZoomVal)
        .Method("OnActive", &C::OnActive)
        .Method("init", &C::init)
        .Method("SetActive", &C::SetActive)
        .Method("ChangeCameraZoom",
                [](C& c, std::int32_t level, float tempOffset, CameraAction cb) {
                    // Methods that take a callback go through a lambda because scripts pass a
                    // delegate while the rig expects a std::function; CameraScriptAction converts
                    // it and keeps an empty one empty.
                    c.ChangeCameraZoom(level, tempOffset, CameraScriptAction(cb));
                })
        .Method("ForceToInnerCityZoom", &C::ForceToInnerCityZoom)
        .Method("UpCityRefreshView", &C::UpCityRefreshView)
        .Method("SetCameraPointAndZoom", &C::SetCameraPointAndZoom)
        .Method("SetPlayerLastZoomData", &C::SetPlayerLastZoomData)
        .Method("SetBoundary", &C::SetBoundary)
        .Method("ClearBounday", &C::ClearBounday)
        .Method("SetFogBoundary", &C::SetFogBoundary)
        .Method("SetMyCityPosition", &C::SetMyCityPosition)
        .Method("FocusPostion",
                [](C& c, float x, float z, CameraAction cb) { c.FocusPostion(x, z, CameraScriptAction(cb)); })
        .Method("FocusInnerCityPostion", &C::FocusInnerCityPostion)
        .Method("FocusChangeCameraZoom", &C::FocusChangeCameraZoom)
        .Method("JumpWorldPostion",
                [](C& c, float x, float z, std::int32_t toType, float tempOffset, CameraAction cb) {
                    c.JumpWorldPostion(x, z, toType, tempOffset, CameraScriptAction(cb));
                })
        .Method("JumpFocusPostion", &C::JumpFocusPostion)
        .Method("JumpFocusEntity", &C::JumpFocusEntity)
        .Method("SettleCityPostion", &C::SettleCityPostion)
        .Method("SetPos2ScreenCenter",
                [](C& c, std::int32_t x, std::int32_t y, CameraAction cb) {
                    c.SetPos2ScreenCenter(x, y, CameraScriptAction(cb));
                })
        .Method("SetCurCameraPos", &C::SetCurCameraPos)
        .Method("RestoreCurCameraPos", &C::RestoreCurCameraPos)
        .Method("GetScreenCenterPosition", &C::GetScreenCenterPosition)
        .Method("GetCameraOffsetZ", &C::GetCameraOffsetZ)
        .Method("ShowWorldUICamera", &C::ShowWorldUICamera);
}

namespace WorldmapMap {

void StartupCamera() {
    // The static makes the type and field registration run once per process, however often the map
    // starts. The UI link at the end lies outside it because ResetCamera takes that link away and
    // each start must set it again.
    static const bool once = [] {
        engine::ComponentTypes::Register<MapCameraController>("MapCameraController");
        // The quoted names are the keys used in scene files, and they may differ from the members:
        // m_camera fills m_sceneCamera and m_WorldUICamera fills m_sceneWorldUICamera. Renaming a
        // member is free, renaming a key breaks existing scenes.
        engine::resource_detail::TemplateFields<MapCameraController>("MapCameraController")
            .Object("m_camera", &MapCameraController::m_sceneCamera)
            .Object("m_CameraRootAndRotation", &MapCameraController::m_CameraRootAndRotation)
            .Object("m_CamerZoom", &MapCameraController::m_CamerZoom)
            .Object("m_WorldUICamera", &MapCameraController::m_sceneWorldUICamera)
            .Object("m_RecycleRoad", &MapCameraController::m_RecycleRoad)
            .Object("m_RoadAllPoint", &MapCameraController::m_RoadAllPoint)
            .Float("FOV_DEFAULT", &MapCameraController::FOV_DEFAULT)
            .Int("sceneType", &MapCameraController::sceneType);
        // The record tables cannot use the plain field kinds above, so they are registered one by
        // one with their reader. m_CameraAngleOfView and m_UpCityView share a record type and a
        // reader; a change to CameraReadView affects both.
        CameraRecordField<CameraAngleOfView>("m_CameraAngleOfView", &MapCameraController::m_CameraAngleOfView,
                                             &CameraReadView);
        CameraRecordField<CameraAngleOfView>("m_UpCityView", &MapCameraController::m_UpCityView,
                                             &CameraReadView);
        CameraRecordField<CameraJumpAngleOfView>(
            "m_CameraJumpAngleOfView", &MapCameraController::m_CameraJumpAngleOfView, &CameraReadJump);
        engine::ComponentTypes::Register<MapCameraController_temp>("MapCameraController_temp");
        engine::resource_detail::TemplateFields<MapCameraController_temp>("MapCameraController_temp")
            .Bool("TestCameraHeightDC", &MapCameraController_temp::TestCameraHeightDC)
            .ObjectList("listTileMapLv", &MapCameraController_temp::listTileMapLv);
        engine::ComponentTypes::Register<FindMapCamer>("FindMapCamer");
        engine::ComponentTypes::Register<WorldUIFollow>("WorldUIFollow");
        return true;
    }();
    (void)once;
    UILinks::SetWorldMapCamera(std::make_shared<MapCameraUILink>());
}

void ResetCamera() {
    // Undoes the part of StartupCamera that is repeated at each start. The type registrations
    // stay, so a later start has just the link to set.
    UILinks::SetWorldMapCamera(nullptr);
    MapCameraController::ResetStatics();
}

}  // namespace WorldmapMap
