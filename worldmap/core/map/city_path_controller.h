#pragma once
// The march lines of the world map: one pooled line control per line id, its colour class by
// whose army it is (own, ally, enemy), and the scale of every line with the camera height. A
// control loads its line object once (the own class's template or the other one) and keeps it
// across pool cycles. A world-map singleton, reset on scene change. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "assets/pooled_class_object.h"
#include "foundation/mono/game_world_single.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "worldmap/core/i_world_map_resize.h"
#include "worldmap/core/map/city_path.h"

class CityPathControl : public Pool::PooledClassObject {
public:
    static constexpr const char* ResUrl = "Assets/Art/Prefab/WorldMap/FollowPath/CityPathLine.prefab";

    // Fields in declaration order.
    engine::Ref<CityPath> cityPath;
    std::int32_t style = -1;  // -1 no line, 1 to a fixed end, 2 between two targets
    engine::Vector3 entPos{};
    engine::Vector3 startPos{};
    engine::Watched<ICityPathPosTarget> endTarget;
    engine::Watched<ICityPathPosTarget> startTarget;
    float Speed = 0.0f;
    float Size = 0.0f;
    bool IsRelease = false;
    bool IsDispose = false;
    bool IsFirstLoader = true;
    CityPathColorType colorType = CityPathColorType::Oneself;

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;
    virtual std::string CurResUrl() const { return ResUrl; }

    void SetEndPath(ICityPathPosTarget* startTarget, engine::Vector3 entPos, float Speed,
                    CityPathColorType colorType);
    void SetTargetPath(ICityPathPosTarget* startTarget, ICityPathPosTarget* endTarget, float Speed,
                       CityPathColorType colorType);
    void UpdateStyle();
    void Resize(float delta);

private:
    void OnLineLoaded(engine::Object* obj);

    // Watched by a load that may finish after the pool dropped this control.
    engine::LifeToken m_life;
};

class MyCityPathControl final : public CityPathControl {
public:
    static constexpr const char* MyResUrl = "Assets/Art/Prefab/WorldMap/FollowPath/MyCityPathLine.prefab";
    std::string CurResUrl() const override { return MyResUrl; }
};

class CityPathController : public GameWorldSingle<CityPathController>, public IWorldMapResize {
public:
    std::unordered_map<std::int32_t, CityPathControl*> cityPathsDic;  // held by their class pools
    engine::Vector3 m_currentScale{1.0f, 1.0f, 1.0f};

    void OnInit() override;
    void Init() {}
    void Reset() override;

    // IWorldMapResize
    void Resize(float cameraY, float size) override;
    void CameraZoomChange(std::int32_t) override {}
    ZoomScaleType GetZoomScaleType() override { return ZoomScaleType::PathLine; }
    engine::Vector3 GetCrtScale() override { return m_currentScale; }
    std::int32_t WorldMapResId() override { return 0; }
    std::map<std::int32_t, float> WorldMapAngleOfView() override;

    bool IsHasCityPath(std::int32_t id) const;
    void SetChangeLinePath(ICityPathPosTarget* entity, engine::Vector3 endPos, std::int32_t id, float Speed);
    void SetChangeLinePathByEntity(ICityPathPosTarget* startEntity, ICityPathPosTarget* endEntity,
                                   std::int32_t id, float Speed);
    CityPathColorType GetPathColorTypeByLegionPlayer(const ICityPathPosTarget* entity) const;
    CityPathControl* GetControl(std::int32_t id, CityPathColorType colorType);
    // isRemoveData is not consulted.
    void HideLinePath(std::int32_t id, bool isRemoveData);
};
