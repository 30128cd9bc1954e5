#include "app/gameclient/map_entity_demo.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "assets/worldmap/prefab_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "config/data_manager.h"
#include "config/generated/records/worldMapRes.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "worldmap/core/map/map.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/world_map_render_links.h"

namespace gameclient {

namespace {

constexpr std::int32_t kDemoEntityId = 7;
constexpr std::int32_t kDemoEntityRes = 3600;
constexpr std::int32_t kDemoBannerRes = 3601;
constexpr std::int32_t kDemoLoopEffect = 2;
constexpr std::int32_t kDemoTimedEffect = 4;

// An attached model's handle as the demo keeps it: placed values applied when it arrives, the
// model handed back to the shared loader when dropped.
class DemoElementAsset final : public ISceneElementAssetHandle {
public:
    void SetActive(bool isActive) override {
        m_active = isActive;
        if (m_obj.Get()) m_obj->SetActive(isActive);
    }
    void SetPosition(float x, float y, float z) override {
        Apply(m_pos = {x, y, z}, &engine::Transform::SetLocalPosition);
    }
    void SetScale(float x, float y, float z) override {
        Apply(m_scale = {x, y, z}, &engine::Transform::SetLocalScale);
    }
    void SetAngle(float x, float y, float z) override {
        Apply(m_angle = {x, y, z}, &engine::Transform::SetLocalEulerAngles);
    }
    engine::RectTransform* rectTransform() const override { return nullptr; }
    engine::Transform* transform() const override { return m_obj.Get() ? m_obj->GetTransform() : nullptr; }
    bool isLoaded() const override { return m_loaded; }
    bool isActive() const override { return m_active; }
    std::int32_t errCode() const override { return m_err; }
    std::int32_t resId() const override { return m_resId; }
    void OnRecovery() override {
        m_listener = nullptr;
        m_destroy = true;
        if (engine::GameObject* obj = m_obj.Get()) OnRecovery(obj);
        m_obj = nullptr;
    }
    void AddFinishListener(FinishListener action) override { m_listener = std::move(action); }
    void OnInit(std::int32_t resId) override {
        m_resId = resId;
        m_active = true;
        m_angle = m_pos = {};
        m_scale = {1.0f, 1.0f, 1.0f};
        m_loaded = m_destroy = false;
        m_err = 0;
    }
    void OnObjLoaded(engine::GameObject* obj, bool isReset) override {
        m_obj = obj;
        obj->SetActive(m_active);
        if (isReset) {
            engine::Transform* t = obj->GetTransform();
            t->SetLocalEulerAngles(m_angle);
            t->SetLocalPosition(m_pos);
            t->SetLocalScale(m_scale);
        }
        m_loaded = true;
        if (m_listener) m_listener(this);
    }
    void OnObjFail(std::int32_t code, engine::GameObject* obj) override {
        m_err = code;
        if (obj) {
            m_obj = obj;
            m_loaded = true;
            OnRecovery();
        }
        if (m_listener) m_listener(this);
    }
    void OnRecovery(engine::GameObject* obj) override {
        m_listener = nullptr;
        obj->SetActive(false);
        const worldMapRes* row = DataManager::Instance().GetWorldMapResById(m_resId);
        auto* loader = WorldMapSystem::SceneEntityBase::CurAssetLoader();
        if (row && loader) loader->Recive(row->buildModel, obj, false, {});
    }
    bool isDestroy() const override { return m_destroy; }

private:
    void Apply(engine::Vector3 v, void (engine::Transform::*set)(engine::Vector3)) {
        if (engine::GameObject* obj = m_obj.Get()) (obj->GetTransform()->*set)(v);
    }

    engine::Ref<engine::GameObject> m_obj;
    bool m_active = true;
    engine::Vector3 m_angle{};
    engine::Vector3 m_pos{};
    engine::Vector3 m_scale{1.0f, 1.0f, 1.0f};
    bool m_loaded = false;
    bool m_destroy = false;
    std::int32_t m_err = 0;
    std::int32_t m_resId = 0;
    FinishListener m_listener;
};

class DemoElementLinks final : public WorldMapRenderLinks {
public:
    std::shared_ptr<ISceneElementAssetHandle> MakeElementAsset() override {
        return std::make_shared<DemoElementAsset>();
    }
};

// The demo entity: its hash id is its data's; once loaded it is decorated.
class DemoEntity final : public WorldMapSystem::SceneEntityBase {
public:
    using SceneEntityBase::SceneEntityBase;
    std::int32_t GetHashId() override { return Data() ? Data()->HashId() : 0; }
    void OnEntityLoadedAfer() override {
        SceneEntityBase::OnEntityLoadedAfer();
        PlayEffect(kDemoLoopEffect, 1, {}, 1.0f, nullptr);
        AddElement(kDemoBannerRes, 2, true, false, nullptr);
        const float started = engine::Time::GetTime();
        PlayWorldEffect(kDemoTimedEffect, Pos(), 1.0f, [this, started](std::int32_t id) {
            timedEnd =
                fmt::format("[map] effect {} ended after {:.2f} s", id, engine::Time::GetTime() - started);
        });
    }
    std::string timedEnd;
};

std::string DemoEntityLine(const WorldMapSystem::SceneEntityBase& e, const std::string& what) {
    const auto* effects = e.playEffects();
    const auto* attached = e.ElementAssets();
    return fmt::format("[map] entity {}: {}, effects {}, attachments {}", kDemoEntityId, what,
                       effects ? effects->size() : 0, attached ? attached->size() : 0);
}

}  // namespace

struct MapEntityDemo::State {
    std::unique_ptr<WorldMapSystem::SceneEntityBase> entity;  // a DemoEntity
};

MapEntityDemo::MapEntityDemo() : m_state(std::make_unique<State>()) {}
MapEntityDemo::~MapEntityDemo() = default;

void MapEntityDemo::Start() {
    if (!WorldMapSystem::SceneEntityBase::CurAssetLoader())
        ::SceneEntityBase::SetCurAssetLoader(std::make_shared<WorldMapSystem::AssetLoad::PrefabLoader>());
    auto data = std::make_shared<ElementDataBase>();
    data->SetId(kDemoEntityId);
    data->SetWorldMapResId(kDemoEntityRes);
    auto entity = std::make_unique<DemoEntity>(std::make_shared<ElementPosTramsform>());
    entity->Init(data);
    entity->SetGridPos({12, 20});
    entity->InitData(false);
    entity->Register();
    SceneElementRegistry::Register(kDemoEntityId, entity.get());
    entity->OnShow(engine::GameObject::Create("DemoMapEntities")->GetTransform());
    m_state->entity = std::move(entity);
}

void MapEntityDemo::Finish() {
    auto* e = static_cast<DemoEntity*>(m_state->entity.get());
    if (!e) return;
    std::printf("%s\n", DemoEntityLine(*e, e->IsLoaded() ? "loaded " + e->Path() : "not loaded").c_str());
    if (!e->timedEnd.empty()) std::printf("%s\n", e->timedEnd.c_str());
    std::fflush(stdout);
    e->OnHide();
    std::printf("%s\n", DemoEntityLine(*e, "hidden").c_str());
    std::fflush(stdout);
    SceneElementRegistry::Unregister(kDemoEntityId);
    e->Destroy();
    m_state->entity.reset();
}

void InstallDemoElementLinks() {
    WorldMapLinks::SetElements(std::make_shared<DemoElementLinks>());
}

}  // namespace gameclient
