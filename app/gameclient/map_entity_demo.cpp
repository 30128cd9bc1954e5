/*
 * Shows a single map entity, lets it load over the caller's frames, then reports it, hides it and
 * takes it down. Start only begins the load; the effects and the attachment are asked for in
 * OnEntityLoadedAfer, once the model is in. Neither Start nor Finish runs a frame, so the counts
 * Finish prints depend on the frames run between them.
 */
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
#include "worldmap/elements/world_map_elements_links.h"

namespace gameclient {

namespace {

constexpr std::int32_t kDemoEntityId = 7;
constexpr std::int32_t kDemoEntityRes = 3600;
constexpr std::int32_t kDemoBannerRes = 3601;
constexpr std::int32_t kDemoLoopEffect = 2;
constexpr std::int32_t kDemoTimedEffect = 4;

// The demo's elements link: the element library's (streaming, attachment handles, resizing).
class DemoElementLinks final : public WorldMapElementsLinks {};

// The demo entity: its hash id is its data's; once loaded it is decorated.
class DemoEntity final : public WorldMapSystem::SceneEntityBase {
public:
    using SceneEntityBase::SceneEntityBase;
    std::int32_t GetHashId() override { return Data() ? Data()->HashId() : 0; }
    void OnEntityLoadedAfer() override {
        // The base class completes its own load handling before anything is added to the entity.
        SceneEntityBase::OnEntityLoadedAfer();
        PlayEffect(kDemoLoopEffect, 1, {}, 1.0f, nullptr);
        AddElement(kDemoBannerRes, 2, true, false, nullptr);
        // The start time is copied into the callback, so the result is engine time elapsed since
        // the request: started at 3.0 and ended at 5.5 prints "2.50 s".
        const float started = engine::Time::GetTime();
        PlayWorldEffect(kDemoTimedEffect, Pos(), 1.0f, [this, started](std::int32_t id) {
            timedEnd =
                fmt::format("[map] effect {} ended after {:.2f} s", id, engine::Time::GetTime() - started);
        });
    }
    // Stays empty until the timed effect's callback runs; Finish then leaves its line out.
    std::string timedEnd;
};

// A null effect or attachment container counts as 0, so the same line serves an entity that is
// loaded, not loaded or hidden.
std::string DemoEntityLine(const WorldMapSystem::SceneEntityBase& e, const std::string& what) {
    const auto* effects = e.playEffects();
    const auto* attached = e.ElementAssets();
    return fmt::format("[map] entity {}: {}, effects {}, attachments {}", kDemoEntityId, what,
                       effects ? effects->size() : 0, attached ? attached->size() : 0);
}

}  // namespace

struct MapEntityDemo::State {
    // Finish casts this back to DemoEntity without a check, so nothing else may be stored here.
    std::unique_ptr<WorldMapSystem::SceneEntityBase> entity;  // a DemoEntity
};

MapEntityDemo::MapEntityDemo() : m_state(std::make_unique<State>()) {}
// Defined here because deleting the unique_ptr's State needs the complete type, which the header
// only declares.
MapEntityDemo::~MapEntityDemo() = default;

void MapEntityDemo::Start() {
    // A loader that is already installed is kept, since it is shared with other entities.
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
    // The registry receives a bare pointer while m_state owns the entity, which is why Finish
    // unregisters it before destroying it.
    SceneElementRegistry::Register(kDemoEntityId, entity.get());
    entity->OnShow(engine::GameObject::Create("DemoMapEntities")->GetTransform());
    m_state->entity = std::move(entity);
}

void MapEntityDemo::Finish() {
    auto* e = static_cast<DemoEntity*>(m_state->entity.get());
    // Null when Start never ran or Finish already did, so a repeated call does nothing.
    if (!e) return;
    // Must come before OnHide, so that this line counts what was playing and the later one what is
    // left.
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
