#pragma once
// The world-map entity of a march: the element streaming shows and hides it like any other
// element. It carries the march's position in the element culling (refreshed on moves of more than
// one unit), decides by zoom whether the march's soldiers are drawn and its head widget shown,
// loads the head widget, and is an end of the march's route line. Its data links it to the march
// record and to the legion control and answers the scripts' questions about the march.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math/vector3.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/core/map/city_path.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/world_map_resize_element.h"

class LegionPlayer;
namespace engine {
class GameObject;
}

// The head widget of a march, as the entity drives it.
class ILegionArea {
public:
    virtual ~ILegionArea() = default;
    virtual void OnRecive(bool isShow) = 0;
    virtual void SetZoom(float size) = 0;
    virtual void SetElement(LegionPlayer* element) = 0;
    virtual void UpdateInfo() = 0;
    virtual void SetActive(bool isActive) = 0;
};

class LegionPlayerData : public ElementDataBase {
public:
    static void BindScript(ScriptBinder& b);

    std::int32_t status() const;
    void SetLegionPlayerVO(const LegionPlayerVO& vo) { _LegionPlayerVO = vo; }
    const LegionPlayerVO& GetLeginData() const { return _LegionPlayerVO; }
    std::int64_t GetLeginMoveTime() const;
    std::int64_t GetLeginRoleId() const { return _LegionPlayerVO.userId; }
    std::int32_t GetShowHeroId() const { return _LegionPlayerVO.showHeroId; }
    bool GetIsArmyStop() const;
    bool IsArmyBattle() const;
    std::int32_t HashId() const override;

    LegionPlayerVO _LegionPlayerVO;
    LegionUnitControl* control = nullptr;
};

class LegionPlayer : public WorldMapResizeElement<LegionPlayerData>, public ICityPathPosTarget {
    using Base = WorldMapResizeElement<LegionPlayerData>;

public:
    static inline std::string LegionHeadUrl = "Assets/Art/Prefab/UI/WorldLegionHead.prefab";
    // The head widget on a loaded head object (the widget library installs it); null without one.
    static inline std::function<ILegionArea*(engine::GameObject*)> LegionAreaOf;

    explicit LegionPlayer(std::shared_ptr<const IMapPosTramsform> tramsform);
    static void BindScript(ScriptBinder& b);

    void OnHide() override;
    void OnEntityLoaded(bool isLoaded) override;
    void OnEntityLoadedAfer() override;
    bool OnShow(engine::Transform* parent) override;
    bool OnChangedVision() override;
    void Resize(float cameraY, float size) override;
    void CameraZoomChange(std::int32_t zoomType) override;

    void ShowModel(bool isShow);
    void SetPosition(engine::Vector3 pos);
    void ResetCheckShow();
    void UpdateInfo();
    // The answer to the head widget request.
    void OnHeadLoaded(engine::GameObject* obj);

    engine::Vector3 PathPosition() const override { return Pos(); }
    const engine::LifeToken& Life() const override { return WorldMapSystem::SceneEntityBase::Life(); }
    std::int64_t TragetRoleId() const override;
    std::int64_t TragetLegionIndex() const override;

    // The head widget and its area component, which lives on it: read only while the widget does.
    ILegionArea* legionArea = nullptr;
    engine::Ref<engine::GameObject> legionAreaObj;
    bool IsBattling = false;
    float areaSize = 1.0f;
    engine::Vector3 oldPos{};
    // Culling refreshes of moves beyond one unit (what tests read).
    std::int32_t cullRefreshes = 0;

private:
    static std::int32_t CurrentZoomType();
    void ReturnHead(engine::GameObject* obj);
};
