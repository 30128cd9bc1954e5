#pragma once
// Resource tips: the clickable icon over an own building or village whose resources can be
// collected. A tip shows once the building's show time (whole seconds, from the scripts'
// "CityMgr") has passed since its last receipt (server milliseconds), while the building itself
// is shown and the camera's zoom type at the moment of the check is one the tip allows; a click
// plays the resource's sound and calls the scripts' handler. BuildingResTipsMgr owns the tips and
// steps them each frame. TimeOutUtils is the simpler timer of the same family for scene assets.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "assets/worldmap/i_game_asset_component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "worldmap/core/scene_element_type.h"

class ElementDataBase;
class NetElementDataBase;
class ScriptBinder;
class UIWidget;
class IGameAsset;
namespace engine {
class Transform;
}

class BuildingResTips : public IGameAssetComponentUpdata, public IGameAssetComponentDestroy {
public:
    // Widget entries of the tip template.
    static constexpr int kIconEntry = 0;
    static constexpr int kFollowEntry = 1;
    static constexpr int kButtonEntry = 2;
    static constexpr int kScaleEntry = 4;
    static constexpr const char* kIconFolder = "WorldMapSceneUI/";
    static constexpr std::int32_t kDefaultShowTime = 300;
    static constexpr float kSoundVolume = 0.65f;
    static constexpr std::int32_t kBuildingTips = 1;
    static constexpr std::int32_t kVillageTips = 2;

    BuildingResTips(engine::GameObject* tipsPrefab, engine::Transform* follow,
                    const std::shared_ptr<NetElementDataBase>& Data,
                    const std::function<void()>& OnTipsClick);
    ~BuildingResTips() override;
    BuildingResTips(const BuildingResTips&) = delete;
    BuildingResTips& operator=(const BuildingResTips&) = delete;

    static void BindScript(ScriptBinder& b);

    bool ParentIsShow() const { return m_ParentShow; }
    void SetParentIsShow(bool value);
    void CheckShow();
    void OnClick();
    bool GetCanOperation() const;
    // Under the manager: counts the building as shown without running the show rule.
    void SetParent(engine::Transform* parent);
    void UpdateReceiveTime(std::int64_t time, std::int32_t level);
    void CheckBuildingRes();
    void SetdeltaTime(float seconds);
    void OnUpdata() override;
    // The release: the instance destroyed, the timer stopped, the handler dropped.
    void OnDestroy() override;
    // "WorldMapSceneUI/" + the row's resTipsIcon; none without a row or with the icon "0".
    std::optional<std::string> GetResTipsPrefabPath(const ElementDataBase* Data);
    void AddOperationDicByType(SceneElementType type);

    // The music-control id of a click on a tip of that resource.
    static std::int32_t SoundOf(std::int32_t resId);

    // ---- fields, in declaration order
    engine::Ref<engine::GameObject> m_ResTips;
    engine::Ref<UIWidget> m_ResWidget;
    bool IsShow = false;
    engine::Ref<engine::Transform> FollowTarget;
    std::int32_t TipsType = kBuildingTips;
    std::int32_t BuildingId = -1;
    std::int32_t m_ResId = 0;
    std::unordered_map<std::int32_t, bool> OperationDic;
    std::int32_t m_showTipsTime = kDefaultShowTime;
    bool m_isStart = false;
    float m_deltaTime = 0.0f;
    bool m_isShowRes = false;
    std::int64_t m_receiveTime = -1;
    std::int32_t m_level = -1;
    bool m_ParentShow = false;
    std::function<void()> CallBack;
    std::shared_ptr<NetElementDataBase> m_Data;

private:
    void AskShowTime();
    std::int32_t BrokenVillageResId() const;

    // Reached weakly by the icon load, which may end after the release.
    std::shared_ptr<BuildingResTips*> m_self;
};

// A timer component of scene assets: when its time is up it re-reads whether the element's row
// collects resources. Nothing fills its zoom table, so it never shows a tip.
class TimeOutUtils : public IGameAssetComponentUpdata {
public:
    static void BindScript(ScriptBinder& b);

    bool HasCityRes() const { return m_HasCityRes; }
    void SetHasCityRes(bool value) { m_HasCityRes = value; }
    IGameAsset* Entity() const { return m_Entity; }
    void SetEntity(IGameAsset* entity) { m_Entity = entity; }
    bool ShowCityRes() const { return m_ShowCityRes; }
    void SetShowCityRes(bool value);
    ElementDataBase* Data() const { return m_Data.get(); }
    void SetData(std::shared_ptr<ElementDataBase> data) { m_Data = std::move(data); }
    void CheckCityRes();
    void SetdeltaTime(float seconds);
    void Call();
    bool GetCanOperation() const;
    void OnUpdata() override;

    // ---- fields, in declaration order
    bool m_HasCityRes = false;
    IGameAsset* m_Entity = nullptr;
    bool m_ShowCityRes = false;
    std::shared_ptr<ElementDataBase> m_Data;
    std::unordered_map<std::int32_t, bool> OperationDic;
    bool isStart = false;
    float m_deltaTime = 0.0f;
};
