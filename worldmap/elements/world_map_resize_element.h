#pragma once
// WorldMapResizeElement<T>: a tinted element whose model scale follows the camera height. While
// shown it is registered with the resize manager, which hands it a scale for each height; the
// element scales its model, moves its pivot with the scale so that its centre stays at its map
// position, hides the model from the hide height up and tells the scripts' parts of size and zoom
// level changes. Each loaded model gets a level-of-detail controller (ModelLODCtrl).
// RenderQueueElement<T> adds the two show-queue flags the city's elements keep.

#include <cstdint>
#include <map>
#include <memory>

#include "assets/worldmap/i_game_asset_component.h"
#include "foundation/patch/patch_hook.h"
#include "platform/math/vector3.h"
#include "worldmap/core/i_world_map_resize.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_script_contracts.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/dynamic_change_element.h"
#include "worldmap/elements/map_world_resize_mgr.h"

// The level-of-detail controller on a resizable element's model; its behaviour is the city's
// (SetLOD goes through the city's element link).
class ModelLODCtrl : public IGameAssetComponentEntity, public IGameAssetComponentAwake {
public:
    IGameAsset* Entity() const override { return m_entity; }
    void SetEntity(IGameAsset* entity) override { m_entity = entity; }
    void Awake() override {}
    void SetLOD(std::int32_t lv);

private:
    IGameAsset* m_entity = nullptr;
};

template <class T>
class WorldMapResizeElement : public DynamicChangeElement<T>, public IWorldMapResize {
    using Base = DynamicChangeElement<T>;
    using EntityBase = WorldMapSystem::SceneEntityBase;

public:
    static constexpr float kDefaultHideHeight = 8000.0f;

    float m_HideHeight = kDefaultHideHeight;
    bool m_IsNeedChangeModel = false;  // kept for the scripts
    std::int32_t zoomScaleType = 0;    // kept for the scripts

    explicit WorldMapResizeElement(std::shared_ptr<const IMapPosTramsform> tramsform)
        : Base(std::move(tramsform)) {
        RW_PATCH_CTOR(WorldMapResizeElement<T>, tramsform);
    }
    // An element freed while shown leaves the resize registry and the position table.
    ~WorldMapResizeElement() override {
        if (MapWorldResizeMgr* mgr = MapWorldResizeMgr::Existing()) mgr->ForgetElement(this, this);
    }

    bool OnShow(engine::Transform* parent) override {
        RW_PATCH(WorldMapResizeElement<T>, OnShow, parent);
        const bool shown = Base::OnShow(parent);
        MapWorldResizeMgr::Instance().AddElement(this);
        return shown;
    }

    void OnHide() override {
        RW_PATCH(WorldMapResizeElement<T>, OnHide);
        Base::OnHide();
        MapWorldResizeMgr::Instance().RemoveElement(this);
        m_CurModelLODCtrl = nullptr;  // it lived on the model, which goes back now
    }

    void OnEntityLoaded(bool isLoaded) override {
        RW_PATCH(WorldMapResizeElement<T>, OnEntityLoaded, isLoaded);
        Base::OnEntityLoaded(isLoaded);
        IGameAsset* held = this->Entity();
        m_CurModelLODCtrl = held ? held->template AddComponent<ModelLODCtrl>() : nullptr;
        MapWorldResizeMgr::Instance().resize(static_cast<IWorldMapResize*>(this));
        const MapCameraController* camera = MapCameraController::Instance();
        CameraZoomChange(camera ? camera->CurZoomType() : 0);
    }

    void SceneRecycle() override {
        RW_PATCH(WorldMapResizeElement<T>, SceneRecycle);
        Base::SceneRecycle();
    }

    ZoomScaleType GetZoomScaleType() override {
        RW_PATCH(WorldMapResizeElement<T>, GetZoomScaleType);
        return ZoomScaleType::InternalCity;
    }

    void Resize(float cameraY, float size) override {
        RW_PATCH(WorldMapResizeElement<T>, Resize, cameraY, size);
        IGameAsset* held = this->Entity();
        if (!held) return;
        const bool visible = cameraY < m_HideHeight;
        held->SetActive(visible);
        if (!visible) return;
        float scale = size;
        if (size == -1.0f) {
            const AngleOfViewTable* own = OwnScales();
            scale = MapWorldResizeMgr::Instance().GetScaleSizeByCameraY(cameraY, GetZoomScaleType(), own);
        }
        m_currentScale = engine::Vector3{scale, scale, scale};
        held->SetScale(m_currentScale);
        held->SetPosition(this->Pos());
        if (this->IsLoaded())
            if (IElementPartsMgr* parts = this->ElementPartMgr()) parts->ResizeCtrl(this->GetHashId(), size);
    }

    void CameraZoomChange(std::int32_t zoomType) override {
        RW_PATCH(WorldMapResizeElement<T>, CameraZoomChange, zoomType);
        if (this->IsLoaded())
            if (IElementPartsMgr* parts = this->ElementPartMgr())
                parts->CameraZoomChangeCtrl(this->GetHashId(), zoomType);
    }

    engine::Vector3 GetCrtScale() override {
        RW_PATCH(WorldMapResizeElement<T>, GetCrtScale);
        return m_currentScale;
    }

    // The pivot moves with the scale so that the element's centre stays at its map position.
    engine::Vector3 TransformToCenter() const override {
        RW_PATCH(WorldMapResizeElement<T>, TransformToCenter);
        if (m_currentScale == engine::Vector3::One()) return Base::TransformToCenter();
        const engine::Vector3 c = this->CenterPos();
        const engine::Vector3 p = this->PivotPos();
        return {p.x - c.x * m_currentScale.x, p.y - c.y * m_currentScale.y, p.z - c.z * m_currentScale.z};
    }
    engine::Vector3 GlobalCenterPos() const { return this->PivotPos(); }

    std::int32_t WorldMapResId() override {
        RW_PATCH(WorldMapResizeElement<T>, WorldMapResId);
        const ElementDataBase* data = EntityBase::Data();
        return data ? data->WorldMapResId() : 0;
    }
    std::map<std::int32_t, float> WorldMapAngleOfView() override {
        RW_PATCH(WorldMapResizeElement<T>, WorldMapAngleOfView);
        std::map<std::int32_t, float> table;
        ElementDataBase* data = EntityBase::Data();
        if (!data || !data->HasWorldMapAngleOfView()) return table;
        for (const auto& [level, scale] : data->WorldMapAngleOfView())
            table.emplace(level, scale);
        return table;
    }

    // The data's table, read in place.
    const AngleOfViewTable& WorldMapScales(AngleOfViewTable& scratch) override {
        RW_PATCH(WorldMapResizeElement<T>, WorldMapScales, scratch);
        const AngleOfViewTable* own = OwnScales();
        if (own) return *own;
        scratch.clear();
        return scratch;
    }

    ModelLODCtrl* CurModelLODCtrl() const { return m_CurModelLODCtrl; }

protected:
    // For elements that pick their own scale (the main city scales by the camera only).
    void SetCurrentScale(engine::Vector3 scale) { m_currentScale = scale; }
    // The data's own table; none without data or with an empty one.
    const AngleOfViewTable* OwnScales() const {
        ElementDataBase* data = EntityBase::Data();
        if (!data || !data->HasWorldMapAngleOfView() || data->WorldMapAngleOfView().empty()) return nullptr;
        return &data->WorldMapAngleOfView();
    }

private:
    engine::Vector3 m_currentScale{1.0f, 1.0f, 1.0f};
    ModelLODCtrl* m_CurModelLODCtrl = nullptr;  // owned by the model holder
};

template <class T>
class RenderQueueElement : public WorldMapResizeElement<T> {
    using Base = WorldMapResizeElement<T>;

public:
    explicit RenderQueueElement(std::shared_ptr<const IMapPosTramsform> tramsform)
        : Base(std::move(tramsform)) {
        RW_PATCH_CTOR(RenderQueueElement<T>, tramsform);
    }

    bool IsShowQueue = false;
    bool IsHideQueue = false;

    bool OnShow(engine::Transform* parent) override {
        RW_PATCH(RenderQueueElement<T>, OnShow, parent);
        IsShowQueue = IsHideQueue = false;
        return Base::OnShow(parent);
    }
    void OnHide() override {
        RW_PATCH(RenderQueueElement<T>, OnHide);
        IsShowQueue = IsHideQueue = false;
        Base::OnHide();
    }
    bool IsWaitHide() const override {
        RW_PATCH(RenderQueueElement<T>, IsWaitHide);
        return IsHideQueue;
    }
    bool IsShowing() const { return this->IsShow(); }
};
