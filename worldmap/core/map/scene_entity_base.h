#pragma once
// The base of every world-map entity: its data record, place and size in world and grid terms,
// model path and the holder of its loaded model, the cull object that shows and hides it, its
// script parts, effects and attached models, and its click and edit state. Models load through the
// one shared loader with the scene cache policy and go back to it, never destroyed. An instance
// that arrives for a path the entity no longer shows, or after it was hidden, goes back under its
// own path. Main thread only; loader and effect callbacks that outlive the entity do nothing.
//
// It lives in WorldMapSystem: the global SceneEntityBase of assets/worldmap is only the shared
// loader's slot, which CurAssetLoader reads.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/pools/i_scene_element_recycle.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "worldmap/core/db/scene_entity_contracts.h"
#include "worldmap/core/map/i_scene_lua_entity.h"
#include "worldmap/core/map/i_touch_3d_element.h"

class ElementDataBase;
class GameAsset;
class IElementPartsMgr;
class IMapPosTramsform;
class MapEffect;
class ScriptBinder;
namespace Game::SceneCull {
class ISceneObject;
}
namespace WorldMapSystem::AssetLoad {
class IAssetLoader;
}
namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace WorldMapSystem {

class SceneEntityBase : public ISceneEntity,
                        public IGameEntity,
                        public ITouch3DElement,
                        public ISceneElementRecycle,
                        public ISceneElement<ElementDataBase>,
                        public IEventElementData,
                        public ISceneLuaEntity {
public:
    static constexpr std::int32_t LODNode = 10009;
    static constexpr std::int32_t EffectLayer = 30;

    explicit SceneEntityBase(std::shared_ptr<const IMapPosTramsform> posTramsform);
    ~SceneEntityBase() override;
    SceneEntityBase(const SceneEntityBase&) = delete;
    SceneEntityBase& operator=(const SceneEntityBase&) = delete;

    // The shared loader (the slot of assets/worldmap); null before the map starts.
    static AssetLoad::IAssetLoader* CurAssetLoader();
    // Watched by whoever keeps this entity beyond the current call: gone with the entity, and
    // renewed when Destroy drops its data.
    const engine::LifeToken& Life() const { return m_life; }
    static inline bool IsVisionAlwaysChanged = false;

    // --- ISceneEntity
    const std::string& Path() const override { return m_path; }
    void SetPath(std::string path) override { m_path = std::move(path); }
    engine::Vector2Int GridPos() const override { return m_GridPos; }
    void SetGridPos(engine::Vector2Int pos) override;

    // --- IGameEntity
    IGameAsset* Entity() const override;
    engine::Vector3 Pos() const override { return TransformToCenter(); }
    void SetPos(engine::Vector3 pos) { m_Pos = pos; }
    // The unscaled pivot position as set (Pos answers the centre).
    engine::Vector3 PivotPos() const { return m_Pos; }
    // A handle that reads empty once the entity is gone (for holders that may outlive it).
    std::weak_ptr<SceneEntityBase*> Alive() const { return m_self; }
    engine::Vector3 Size() const override { return m_Size; }
    void SetSize(engine::Vector3 size) { m_Size = size; }
    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
    int CullLayer() const override;
    int CullPriority() const override;
    bool IsReqistryElement() const override { return m_IsReqistryElement; }
    void SetIsReqistryElement(bool value) { m_IsReqistryElement = value; }

    // --- ISceneElement, IEventElementData, ISceneElementRecycle
    bool IsShow() const override { return m_IsShow; }
    ElementDataBase* Data() const override { return m_Data.get(); }
    void InitShow() override {}
    void Register() override {}
    void SceneRecycle() override {}

    // --- positions
    engine::Vector2Int GridSize() const { return m_GridSize; }
    void SetGridSize(engine::Vector2Int size);
    engine::Vector3 cPos() const { return m_cPos; }
    void SetcPos(engine::Vector3 pos) { m_cPos = pos; }
    engine::Vector3 CenterPos() const { return m_CenterPos; }
    void SetCenterPos(engine::Vector3 pos) { m_CenterPos = pos; }
    virtual engine::Vector3 TransformToCenter() const;

    // --- culling and plain state
    virtual bool IsWaitHide() const;
    Game::SceneCull::ISceneObject* CullObject() const { return m_CullObject; }
    void SetCullObject(Game::SceneCull::ISceneObject* cullObject) { m_CullObject = cullObject; }
    bool IsInBattle() const { return m_IsInBattle; }
    void SetIsInBattle(bool value) { m_IsInBattle = value; }
    bool IsLoaded() const { return m_IsLoaded; }
    bool IsLoading() const { return m_IsLoading; }
    bool IsInVision() const { return m_IsInVision; }
    bool IsEditable() const { return m_IsEditable; }
    std::int32_t Priority() const { return m_Priority; }
    void SetPriority(std::int32_t value) { m_Priority = value; }
    engine::Transform* parent() const { return m_parent.Get(); }
    const IMapPosTramsform* PosTramsform() const { return m_PosTramsform.get(); }

    // --- life cycle
    virtual void Init(std::shared_ptr<ElementDataBase> data);
    virtual void InitData(bool forceRefresh);
    virtual void Destroy();
    virtual void OnEntityLoaded(bool isLoaded);
    virtual void OnEntityLoadedAfer();
    virtual void ResetPath() {}
    void CheckRecycled();
    // A model that has not arrived yet is replaced too: its instance goes back when it comes.
    void ReplaceModel(const std::string& path);
    void ReplaceModel(std::int32_t resId);
    void RefreshModelResId(std::int32_t resId);
    // The model of `other` moves to this entity, which holds it as loaded; `other` holds none (an
    // inner city's hall borrows its main city's model and hands it back this way).
    void AdoptEntityOf(SceneEntityBase& other);

    // --- nodes
    engine::Transform* GetNode(std::int32_t nodeId) const;
    void SetNodeVisible(std::int32_t nodeId, bool isShow);
    void SetNodesVisible(const std::vector<std::int32_t>& nodeIds, bool isShow);
    void SetLODNodeVisible(bool isShow);

    // --- vision, click and edit
    virtual bool OnChangedVision();
    virtual void OnTouchClick();
    void SetIsEditable(bool b);
    virtual void InEditable() {}
    virtual void OutEditable() {}
    virtual void RefreshChange(bool /*isRefresh*/) {}
    virtual std::int32_t GetHashId() { return 0; }

    // --- effects and attached models
    std::int32_t PlayWorldEffect(std::int32_t effectId, engine::Vector3 position, float scale,
                                 EffectCallback callback);
    std::int32_t PlayEffect(std::int32_t effectId, std::int32_t nodeId, engine::Vector3 position, float scale,
                            EffectCallback callback) override;
    std::int32_t PlayEffectProtectedColor(std::int32_t effectId, std::int32_t nodeId,
                                          engine::Vector3 position, float scale, EffectCallback callback,
                                          std::int32_t colorId);
    void StopEffect(std::int32_t efHash) override;
    void ShopAllEffect() override;
    void SetEffectActive(std::int32_t effectId, bool isShow);
    std::shared_ptr<ISceneElementAsset> AddElement(
        std::int32_t resId, std::int32_t nodeId, bool isReset, bool isChangeNatural,
        ISceneElementAsset::FinishListener LoadSuccesCallback) override;
    void RemoveElement(const std::shared_ptr<ISceneElementAsset>& asset) override;
    void RemoveAllElement();
    // The looping effects by key and the attachments whose load was started (null until first use).
    const std::unordered_map<std::int32_t, std::shared_ptr<MapEffect>>* playEffects() const {
        return m_playEffects.get();
    }
    const std::vector<std::shared_ptr<ISceneElementAssetHandle>>* ElementAssets() const {
        return m_ElementAssets.get();
    }

    static void BindScript(ScriptBinder& b);

protected:
    // For entities without a model of their own (the cull cells), which show and hide themselves.
    void SetShowState(bool isShow, bool isLoaded) {
        m_IsShow = isShow;
        m_IsLoaded = isLoaded;
    }
    // For entities that take their model holder from elsewhere than the shared loader's answer
    // (the road-point roads): the holder they now show, or none.
    void SetEntity(GameAsset* holder);
    virtual bool LoadObject(bool reload);
    virtual void Recive();
    IElementPartsMgr* ElementPartMgr() const;

private:
    void OnModelArrived(const std::string& path, engine::Object* obj);
    void GiveBack(engine::GameObject* obj, const std::string& path);
    void DropHeldModel(bool hideLod);
    bool TestVision();
    std::int32_t StartEffect(std::int32_t effectId, engine::Transform* node, bool worldEffect,
                             engine::Vector3 position, float scale, EffectCallback callback,
                             std::int32_t colorId, bool protectedColor);
    void OnElementArrived(const std::shared_ptr<ISceneElementAssetHandle>& handle, std::int32_t nodeId,
                          bool isReset, bool isChangeNatural, const std::string& path, engine::Object* obj);

    bool m_IsInVision = false;
    bool m_IsEditable = false;
    std::shared_ptr<const IMapPosTramsform> m_PosTramsform;
    engine::Vector3 m_Pos{};
    engine::Vector3 m_Size{};
    std::string m_path;
    engine::Vector2Int m_GridSize{};
    engine::Vector2Int m_GridPos{};
    bool m_IsInBattle = false;
    engine::Ref<GameAsset> m_Entity;
    Game::SceneCull::ISceneObject* m_CullObject = nullptr;  // the cull object that wraps this entity
    bool m_IsShow = false;
    bool m_IsLoaded = false;
    bool m_IsLoading = false;
    engine::Ref<engine::Transform> m_parent;
    std::shared_ptr<ElementDataBase> m_Data;
    bool m_inited = false;
    std::int32_t m_Priority = 2147483647;
    engine::Vector3 m_cPos{};
    engine::Vector3 m_CenterPos{};
    bool m_IsReqistryElement = true;
    std::unique_ptr<std::unordered_map<std::int32_t, std::shared_ptr<MapEffect>>> m_playEffects;
    std::unique_ptr<std::vector<std::shared_ptr<ISceneElementAssetHandle>>> m_ElementAssets;
    std::int32_t m_lastHashId = 0;  // the data's hash id when Destroy dropped the data
    // Callbacks hold it weakly: they do nothing once the entity is gone.
    std::shared_ptr<SceneEntityBase*> m_self;
    engine::LifeToken m_life;  // what keepers of this entity watch (engine::Watched)
};

}  // namespace WorldMapSystem
