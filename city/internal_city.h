#pragma once
// InternalCity: one building of a city shown at inner-city range, a world-map element placed on
// the city's rhombus grid around the main city's centre. It scales with its grid area and the
// camera height, knows the slot codes of the cells it covers, slides (the city hall) from the
// main city's centre to its own cell as the camera descends, and reports clicks and moves to the
// own-city manager. InternalCityData is its record: the city's building record and its
// cityBuilding row.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "city/city_info.h"
#include "platform/math/vector3.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/culling/i_element_render_queue.h"
#include "worldmap/elements/world_map_resize_element.h"

class cityBuilding;
class map_innerarea;
class ScriptBinder;
class TriggerCtrl;

class InternalCityData : public NetElementDataBase {
public:
    InternalCityData();

    const std::optional<CityInfo>& cityInfo() const { return m_cityInfo; }
    // A record also sets the level.
    void SetcityInfo(std::optional<CityInfo> info);
    std::int32_t index() const { return Id(); }
    void Setindex(std::int32_t value) { SetId(value); }
    // The role's number (100000000 for the first role seen, 100 more for each further one) plus
    // the index: an index past 99 meets the next role's numbers.
    std::int32_t HashId() const override;
    void Init() override;
    void SceneRecycle() override;

    const cityBuilding* buildData = nullptr;
    std::int32_t mainCityId = 0;

private:
    std::optional<CityInfo> m_cityInfo;
};

// Kept for the scripts; nothing raises it.
class InternalCityException : public std::runtime_error {
public:
    explicit InternalCityException(const std::string& message) : std::runtime_error(message) {}
};

class InternalCity : public RenderQueueElement<InternalCityData>,
                     public Game::SceneCull::IElementRenderQueue {
    using Base = RenderQueueElement<InternalCityData>;

public:
    static constexpr float kCellDiagonal = 0.707f;

    explicit InternalCity(std::shared_ptr<const IMapPosTramsform> tramsform);
    ~InternalCity() override;

    using Base::Init;
    void Init(std::shared_ptr<InternalCityData> dt);
    // The area's cell scale (width x 0.5 / radius of its map_innerarea row); with isUpdate the
    // building is placed and scaled again. An area without a usable row keeps the previous scale
    // (1 when there was none).
    void SetCityArea(std::int32_t areaId, bool isUpdate);

    engine::Vector2Int InternalGridPos() const { return GridPos(); }
    void SetInternalGridPos(engine::Vector2Int cell);
    engine::Vector3 RelatedPos() const { return m_relatedPos; }
    void SetRelatedPos(engine::Vector3 pos) { m_relatedPos = pos; }

    // With a target the building first takes over its model (the city hall).
    bool OnShow(engine::Transform* parent) override;
    bool OnShow(engine::Transform* parent, WorldMapSystem::SceneEntityBase* target);
    void OnHide() override;
    void Resize(float cameraY, float size) override;
    void Scale(float size);
    void SetStartPosition(engine::Vector3 startPosition);
    // --- the show queue: the building's priority orders it
    int CullPriority() const override { return Priority(); }
    int CullLayer() const override { return Base::CullLayer(); }
    bool IsShowing() const override { return IsShow(); }
    bool IsShowQueue() const override { return Base::IsShowQueue; }
    void SetIsShowQueue(bool waiting) override { Base::IsShowQueue = waiting; }
    bool IsHideQueue() const override { return Base::IsHideQueue; }
    void SetIsHideQueue(bool waiting) override { Base::IsHideQueue = waiting; }
    bool IsReqistryElement() const override { return Base::IsReqistryElement(); }

    // Pos is the placement's own position: the centre offset is part of it.
    engine::Vector3 TransformToCenter() const override;

    void BorrowEntityFrom(WorldMapSystem::SceneEntityBase* target);
    void EntitySetDone();
    void PutBackEntity(bool setTargetNull = true);

    void OnEntityLoaded(bool isLoaded) override;
    void OnTouchClick() override;
    void OnGridChanged();
    void OpenInnerWindow() override;
    void ChangeSkin(std::int32_t skinId);
    // Two frames later the camera centres on the building.
    void VerifyCityPostion();

    // Corners in grid units from the model's position; none without a model.
    engine::Vector3 bottomPosition() const;
    engine::Vector3 leftPosition() const;
    engine::Vector3 rightPosition() const;
    engine::Vector3 topPosition() const;
    std::int32_t GetDiagonal() const;

    void CameraZoomTypeChange(std::int32_t /*type*/) {}
    void CreateResTipsDown() override {}
    void UpdateCityData() {}

    // The footprint from the data's resource row (1 x 1 without one).
    // A side of a building's footprint from its row, 1..kMaxFootprintSide: each placement lists
    // every cell it covers, so a bad row's side would list billions.
    static constexpr std::int32_t kMaxFootprintSide = 16;
    static std::int32_t FootprintSide(std::int32_t side) { return std::clamp(side, 1, kMaxFootprintSide); }
    std::int32_t FootprintWidth() const;
    std::int32_t FootprintHeight() const;

    const std::vector<std::int64_t>& occupys() const { return m_occupys; }
    std::int32_t areaId() const { return m_areaId; }
    float cellScale() const { return m_cellScale; }
    float deltaSize() const { return m_deltaSize; }
    float zoomStartY() const { return m_zoomStartY; }
    float zoomEndY() const { return m_zoomEndY; }
    float ScaleFactor() const { return m_scaleFactor; }
    WorldMapSystem::SceneEntityBase* entityOwner() const { return m_entityOwner; }
    TriggerCtrl* CurTriggerCtrl() const { return m_triggerCtrl; }
    // Expires with the building: delayed work holds it weakly.
    std::weak_ptr<bool> Alive() const { return m_alive; }

    bool isBuildCityTempState = false;
    // Run once after the model has loaded, then cleared.
    std::function<void()> LoadedAction;

    static void BindScript(ScriptBinder& b);

private:
    void ResetPosEnd();
    void ZoomOffset();
    void ApplyToModel();

    engine::Vector3 m_relatedPos{};
    std::vector<std::int64_t> m_occupys;
    engine::Vector3 m_startPos{};
    engine::Vector3 m_endPos{};
    float m_zoomStartY = 50.0f;
    float m_zoomEndY = 13.0f;
    std::int32_t m_areaId = 9007;
    float m_cellScale = -1.0f;
    float m_deltaSize = 1.0f;
    float m_scaleFactor = 1.0f;
    std::int32_t m_operationType = 0;
    TriggerCtrl* m_triggerCtrl = nullptr;  // owned by the model's component register
    WorldMapSystem::SceneEntityBase* m_entityOwner = nullptr;
    engine::Vector3 m_centerPosStart{};
    engine::Vector3 m_centerPosEnd{};
    bool m_CenterPosInited = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // routines hold it weakly
};
