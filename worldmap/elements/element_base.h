#pragma once
// ElementBase<T>: a map entity tied to a data record of the class T (ElementDataBase or a
// subclass). The record is made with the entity, answers its hash id, is initialised before the
// first show and registers the entity under its hash id.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "foundation/patch/patch_hook.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/element_data_base.h"

template <class T>
class ElementBase : public WorldMapSystem::SceneEntityBase {
    static_assert(std::is_base_of_v<ElementDataBase, T>, "an element's data is an ElementDataBase");

public:
    explicit ElementBase(std::shared_ptr<const IMapPosTramsform> tramsform)
        : WorldMapSystem::SceneEntityBase(std::move(tramsform)) {
        RW_PATCH_CTOR(ElementBase<T>, tramsform);
        auto data = std::make_shared<T>();
        data->EventElementData = this;
        WorldMapSystem::SceneEntityBase::Init(std::move(data));
    }

    // The entity's data as a T; none without data. A record of another class is an error.
    T* Data() const override {
        ElementDataBase* data = WorldMapSystem::SceneEntityBase::Data();
        if (!data) return nullptr;
        T* typed = dynamic_cast<T*>(data);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    void SetData(std::shared_ptr<ElementDataBase> data) { Init(std::move(data)); }

    std::int32_t GetHashId() override {
        RW_PATCH(ElementBase<T>, GetHashId);
        const ElementDataBase* data = WorldMapSystem::SceneEntityBase::Data();
        return data ? data->HashId() : 0;
    }

    void InitShow() override {
        RW_PATCH(ElementBase<T>, InitShow);
        if (ElementDataBase* data = WorldMapSystem::SceneEntityBase::Data()) data->Init();
        WorldMapSystem::SceneEntityBase::InitShow();
    }

    bool OnShow(engine::Transform* parent) override {
        RW_PATCH(ElementBase<T>, OnShow, parent);
        InitShow();
        return WorldMapSystem::SceneEntityBase::OnShow(parent);
    }

    void OnHide() override {
        RW_PATCH(ElementBase<T>, OnHide);
        WorldMapSystem::SceneEntityBase::OnHide();
    }

    void Init(std::shared_ptr<ElementDataBase> data) override {
        RW_PATCH_OVERLOAD(ElementBase<T>, Init, 0, data);
        WorldMapSystem::SceneEntityBase::Init(std::move(data));
    }
    void Init(std::shared_ptr<T> data) {
        RW_PATCH_OVERLOAD(ElementBase<T>, Init, 1, data);
        Init(std::shared_ptr<ElementDataBase>(std::move(data)));
    }

    void Register() override {
        RW_PATCH(ElementBase<T>, Register);
        WorldMapSystem::SceneEntityBase::Register();
        if (const ElementDataBase* data = WorldMapSystem::SceneEntityBase::Data())
            SceneElementRegistry::Register(data->HashId(), this);
    }
};
