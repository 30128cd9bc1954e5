#pragma once
// CityWall: the wall of a city shown close up, placed by its city build manager at the main
// city's centre. It tints the wall renderers from the inner-city colours and its ground plane
// ("ShowNode/InnerGround/City_Plan") from the map-grid colours by season and day and night, fades
// snow around winter, lights its fires at night (CityWallFireCtrl), carries the city triggers
// (TriggerCtrl), opens the building popup and follows the city skin. CityTimeDownCtrl shows one
// count-down of the count-down node manager on a city model.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/worldmap/i_game_asset_component.h"
#include "city/internal_city.h"
#include "city/time_down_component.h"
#include "platform/core/ref.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/dynamic_change_element.h"

class TriggerCtrl;
namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

class CityWallFireCtrl : public IGameAssetComponentEntity,
                         public IGameAssetComponentOnInit,
                         public IGameAssetComponentRecycle {
public:
    static constexpr const char* FireNodePath = "ShowNode/ModelNode/WallFireNode";
    static constexpr float FireScale = 1.5f;

    ~CityWallFireCtrl() override;
    IGameAsset* Entity() const override { return m_entity; }
    void SetEntity(IGameAsset* entity) override { m_entity = entity; }
    void OnInit() override;
    void Recycle() override;
    // The fire follows the ratio alone (clamped to 0..1): the node shows while it is above 0 and
    // each fire is scaled by ratio x 1.5. isActive is not consulted.
    void SetCityWallFireActive(bool isActive, float ratio);
    void Release();

    engine::GameObject* fireNode() const { return m_fireNodeObj.Get(); }
    const std::vector<engine::Ref<engine::Transform>>& fireChilds() const { return m_fireChilds; }

private:
    IGameAsset* m_entity = nullptr;
    engine::Ref<engine::GameObject> m_fireNodeObj;
    std::vector<engine::Ref<engine::Transform>> m_fireChilds;
};

class CityWall : public DynamicChangeElement<InternalCityData> {
    using Base = DynamicChangeElement<InternalCityData>;

public:
    static constexpr const char* kGroundPath = "ShowNode/InnerGround/City_Plan";
    static constexpr std::int32_t kClickSound = 200052;

    explicit CityWall(std::shared_ptr<const IMapPosTramsform> tramsform);
    ~CityWall() override;

    void Init(std::shared_ptr<ElementDataBase> data) override;
    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
    void SceneRecycle() override;
    void OnEntityLoaded(bool isLoaded) override;
    void OnTouchClick() override;
    void SeasonChange(SeasonEnum preSeason, SeasonEnum season, float ratio) override;
    void DayNightChange(DayNightEnum dayNight, float dayNightRatio) override;
    void OpenInnerWindow() override;

    void ChangeStateProcessTrigger(bool /*enter*/) {}
    engine::Color _getColor(SeasonEnum season, bool isGround, float ratio) const;
    engine::Color _getlightColor(bool isGround) const;
    float _getSnowValue(bool isGround) const;
    bool IsGround(const engine::Renderer* r) const;
    void CameraZoomTypeChange(std::int32_t type);
    void ChangeSkin(std::int32_t skinId);

    TriggerCtrl* triggerCtrl = nullptr;            // owned by the model's component register
    CityWallFireCtrl* cityWallFireCtrl = nullptr;  // owned by the model's component register
    std::int32_t internalGourndHash() const { return m_internalGourndHash; }

    static void BindScript(ScriptBinder& b);

protected:
    void InitRenderers(bool isRefresh) override;

private:
    void initCityWallFireCtrl();
    void initTrigger();
    template <class Set>
    void WriteWallRenderers(const Set& set);

    std::int32_t m_internalGourndHash = -1;
};

// Attached and driven by the scripts.
class CityTimeDownCtrl : public IGameAssetComponentEntity, public IGameAssetComponentOnInit {
public:
    IGameAsset* Entity() const override { return m_entity; }
    void SetEntity(IGameAsset* entity) override { m_entity = entity; }
    void OnInit() override {}

    // The count-down object of that key in TimeDownNodeMgr (made on demand) and its component.
    void CreateTimeDown(std::int32_t index);
    // icon is not used.
    void SetData(float maxTime, std::int64_t endTime, const std::string& icon);
    void SetEndTime(std::int64_t endTime);
    const std::function<void()>& OnCompleted() const { return callBack; }
    // A callback also becomes the count-down's; none leaves the count-down's own as it was.
    void SetOnCompleted(std::function<void()> action);
    void SetFollowTarget(engine::Transform* tra, engine::Vector3 offset);
    void SetObjActive(bool isShow);
    void Release();
    TimeDownComponent* TimeDown() const { return m_timeDown.Get(); }

private:
    IGameAsset* m_entity = nullptr;
    engine::Ref<engine::GameObject> m_timeDownObj;
    engine::Ref<TimeDownComponent> m_timeDown;
    std::int32_t index = 0;
    std::function<void()> callBack;
};
