#pragma once
// An entity's handle on its loaded model: placement, child nodes by path and by node id, the
// renderers and the last tint applied to them, named objects for scripts, and light hosted
// components that get lifecycle calls through a pooled register. GameAsset implements it.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "assets/worldmap/game_component_register.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/bounds.h"
#include "worldmap/elements/base/environment_enums.h"

namespace engine {
class MeshRenderer;
}
class ISceneEntity;
class IGameAsset;

// The holder hook: a hosted component that knows the model holder it lives on.
class IGameAssetComponentEntity : public virtual IGameAssetComponent {
public:
    virtual IGameAsset* Entity() const = 0;
    virtual void SetEntity(IGameAsset* entity) = 0;
};

class IGameAsset {
public:
    using RendererList = std::vector<engine::Ref<engine::MeshRenderer>>;

    virtual ~IGameAsset() = default;

    // The indexers: a node by path, a component by type, a component by type on a node.
    virtual engine::Transform* Item(std::string_view path) = 0;
    virtual engine::Component* Item(const std::type_info& t) = 0;
    virtual engine::Component* Item(std::string_view path, const std::type_info& t) = 0;
    virtual IGameComponentRegister* ComponentRegister() = 0;
    virtual engine::Bounds bounds() const = 0;
    virtual void Setbounds(engine::Bounds value) = 0;
    virtual engine::GameObject* Obj() const = 0;
    virtual ISceneEntity* SceneElementEntity() const = 0;
    virtual engine::Transform* Trans() const = 0;
    // A key already held is warned about and keeps its object.
    virtual void SetObject(const std::string& key, engine::Object* obj) = 0;
    virtual void SetEntity(ISceneEntity* entity) = 0;
    virtual void AddComponent(IGameAssetComponent* com) = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual void SetParent(engine::Transform* parent, bool isWolrdPos) = 0;
    virtual void AddChild(engine::Transform* child, bool isWolrdPos) = 0;
    virtual void AddChildAtRoot(engine::Transform* child, bool isWolrdPos) = 0;
    virtual void AddChild(engine::Transform* child, std::string_view parentPath, bool isWolrdPos) = 0;
    virtual engine::Transform* GetNodeChild(std::int32_t nodeId) = 0;
    virtual engine::Transform* GetChild(std::string_view path) = 0;
    // The node's direct children in a list of the shared list pool, which the caller gives back
    // (GameMap::Core::ListPool<engine::Transform*>); null when the node is missing.
    virtual std::vector<engine::Transform*>* GetChilds(std::string_view path) = 0;
    virtual engine::Component* GetComponent(std::string_view path, const std::type_info& t) = 0;
    // The first component of type t on the model or below it, inactive objects included.
    virtual engine::Component* GetComponent(const std::type_info& t) = 0;
    virtual void SetPosition(engine::Vector3 pos) = 0;
    virtual void SetScale(engine::Vector3 scale) = 0;
    virtual void Destroy() = 0;
    // The model's mesh renderers, rebuilt when asked to; null when there is no model.
    virtual const RendererList* renderers() = 0;
    virtual void InitRenderers(bool IsChanged) = 0;
    // False when the three values are the ones last applied; else they are kept and true.
    virtual bool IsSeasonChanged(SeasonEnum preSeason, SeasonEnum season, float ratio) = 0;
    virtual bool IsDayNightChanged(DayNightEnum dayNight, float dayNightRatio) = 0;
    virtual void ClearSeasonAndDayNight() = 0;

    engine::Transform* operator[](std::string_view path) { return Item(path); }

    // The object stored under key when it is a T, else null; a key never stored throws
    // std::out_of_range.
    template <class T>
    T* GetObject(const std::string& key) {
        RW_PATCH_TEMPLATE(IGameAsset, GetObject, (T), key);
        return dynamic_cast<T*>(GetStoredObject(key));
    }
    // A new hosted T, owned by this holder until it is recycled or destroyed. A T with the holder
    // hook on a holder whose model is gone: logged, null. A T with OnInit is initialised and not
    // registered; any other T is registered.
    template <class T>
    T* AddComponent();
    template <class T>
    void RemoveComponent(T* com) {
        RW_PATCH_TEMPLATE(IGameAsset, RemoveComponent, (T), com);
        if (auto* reg = dynamic_cast<GameComponentRegister*>(ExistingRegister())) reg->RemoveComponent(com);
    }
    // Every T on the model and below it, inactive objects included.
    template <class T>
    std::vector<T*> GetComponents() {
        RW_PATCH_TEMPLATE(IGameAsset, GetComponents, (T));
        engine::Transform* t = Trans();
        return t ? t->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
    template <class T>
    T* GetComponent(std::string_view path) {
        RW_PATCH_TEMPLATE(IGameAsset, GetComponent, (T), path);
        engine::Transform* node = GetChild(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // The first T on active objects of the model.
    template <class T>
    T* GetComponent() {
        RW_PATCH_TEMPLATE_OVERLOAD(IGameAsset, GetComponent, (T), 1);
        engine::Transform* t = Trans();
        return t ? t->GetComponentInChildren<T>(false) : nullptr;
    }

protected:
    virtual engine::Object* GetStoredObject(const std::string& key) = 0;
    // The register when one was taken, without taking one.
    virtual IGameComponentRegister* ExistingRegister() const = 0;
    // Keeps a component this holder made.
    virtual void Own(std::unique_ptr<IGameAssetComponent> com) = 0;
    static void ReportDestroyedHolder();
};

template <class T>
T* IGameAsset::AddComponent() {
    RW_PATCH_TEMPLATE(IGameAsset, AddComponent, (T));
    static_assert(std::is_base_of_v<IGameAssetComponent, T>, "a hosted component is an IGameAssetComponent");
    constexpr bool holderAware = std::is_base_of_v<IGameAssetComponentEntity, T>;
    if (holderAware && !Obj()) {
        ReportDestroyedHolder();
        return nullptr;
    }
    auto made = std::make_unique<T>();
    T* com = made.get();
    Own(std::move(made));
    if constexpr (holderAware) com->SetEntity(this);
    if constexpr (std::is_base_of_v<IGameAssetComponentOnInit, T>)
        com->OnInit();
    else
        ComponentRegister()->Add(com);
    return com;
}
