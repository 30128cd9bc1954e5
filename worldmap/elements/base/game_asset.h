#pragma once
// The model holder on the root of every model a map entity shows. It is kept while the model
// instance is pooled: each owner sets itself with SetEntity and drops out at SceneRecycle, which
// also empties the node caches and named objects and destroys the transforms attached at the
// root. The tint memory, the parent-node cache and the renderer cache survive recycling. Main
// thread only.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "worldmap/elements/base/i_game_asset.h"

class GameAsset : public engine::MonoBehaviour, public IGameAsset {
public:
    GameAsset() = default;
    // A copied model gets a fresh holder: caches, register and owner belong to the original.
    GameAsset(const GameAsset& other) : engine::MonoBehaviour(other) {}
    ~GameAsset() override;

    engine::Transform* Item(std::string_view path) override;
    engine::Component* Item(const std::type_info& t) override;
    engine::Component* Item(std::string_view path, const std::type_info& t) override;
    IGameComponentRegister* ComponentRegister() override;
    engine::Bounds bounds() const override { return m_bounds; }
    void Setbounds(engine::Bounds value) override { m_bounds = value; }
    engine::GameObject* Obj() const override;
    ISceneEntity* SceneElementEntity() const override { return m_SceneElementEntity; }
    engine::Transform* Trans() const override { return GetTransform(); }
    void SetObject(const std::string& key, engine::Object* obj) override;
    void SetEntity(ISceneEntity* entity) override;
    void AddComponent(IGameAssetComponent* com) override;
    using IGameAsset::AddComponent;
    void SetActive(bool isActive) override;
    void SetParent(engine::Transform* parent, bool isWolrdPos) override;
    void AddChild(engine::Transform* child, bool isWolrdPos) override;
    void AddChildAtRoot(engine::Transform* child, bool isWolrdPos) override;
    void AddChild(engine::Transform* child, std::string_view parentPath, bool isWolrdPos) override;
    engine::Transform* GetNodeChild(std::int32_t nodeId) override;
    engine::Transform* GetChild(std::string_view path) override;
    std::vector<engine::Transform*>* GetChilds(std::string_view path) override;
    engine::Component* GetComponent(std::string_view path, const std::type_info& t) override;
    engine::Component* GetComponent(const std::type_info& t) override;
    using IGameAsset::GetComponent;
    using IGameAsset::GetComponents;
    void SetPosition(engine::Vector3 pos) override;
    void SetScale(engine::Vector3 scale) override;
    void Destroy() override;
    const RendererList* renderers() override;
    void InitRenderers(bool IsChanged) override;
    bool IsSeasonChanged(SeasonEnum preSeason, SeasonEnum season, float ratio) override;
    bool IsDayNightChanged(DayNightEnum dayNight, float dayNightRatio) override;
    void ClearSeasonAndDayNight() override;

    // Destroys at once every attached transform still alive, then forgets them.
    void clearChild();
    // The model goes back to its pool: hosted components are recycled and the register returned.
    void SceneRecycle();

    // Engine callbacks, forwarded to the hosted components.
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsDestroy = false;
    bool IsChanged = false;
    SeasonEnum PreSeason = SeasonEnum::None;
    SeasonEnum CurSeason = SeasonEnum::None;
    float SeasonRatio = -1.0f;
    DayNightEnum DayNight = DayNightEnum::Null;
    float DayNightRatio = -1.0f;

    // What tests read: the attached transforms and the cache sizes.
    std::size_t ChildListCount() const { return childList.size(); }
    std::size_t NodeIdCacheCount() const { return nodeIdDcit.size(); }

protected:
    engine::Object* GetStoredObject(const std::string& key) override;
    IGameComponentRegister* ExistingRegister() const override { return m_ComponentRegister; }
    void Own(std::unique_ptr<IGameAssetComponent> com) override { m_owned.push_back(std::move(com)); }

private:
    void ReturnRegister();
    // A cached node that is gone is dropped; a miss is searched and cached when found.
    engine::Transform* FindCached(std::string_view path);

    IGameComponentRegister* m_ComponentRegister = nullptr;  // from the shared register pool
    engine::Bounds m_bounds{};
    ISceneEntity* m_SceneElementEntity = nullptr;
    std::vector<engine::Ref<engine::Transform>> childList;
    std::unordered_map<std::string, engine::Ref<engine::Transform>> m_nodesDict;
    std::optional<RendererList> m_renderers;
    std::unordered_map<std::int32_t, engine::Ref<engine::Transform>> nodeIdDcit;  // misses included
    std::unordered_map<std::string, engine::Ref<engine::Transform>> nodeDcit;
    std::unordered_map<std::string, engine::Ref<engine::Object>> assetData;
    std::vector<std::unique_ptr<IGameAssetComponent>> m_owned;  // made by AddComponent<T>()
};

// A hosted component that only remembers its holder.
class SceneNodeCtrl : public IGameAssetComponentEntity, public IGameAssetComponentAwake {
public:
    IGameAsset* Entity() const override { return m_entity; }
    void SetEntity(IGameAsset* entity) override { m_entity = entity; }
    void Awake() override {}

private:
    IGameAsset* m_entity = nullptr;
};
