/*
 * Draws the fog over the map with two kinds of element, which collect the fog planes of their
 * loaded model and then follow FOWSystem. Loading puts the original materials back and registers a
 * callback under the element's index; each callback then picks a material and switches the
 * renderer on or off. The open-all switches also turn the plane's whole node on or off, so a plane
 * is seen only when both its node and its renderer are on. Hiding or destroying an element
 * withdraws its callback, and a weak reference to m_life keeps a late callback from touching a
 * freed element.
 */
#include "worldmap/elements/fog/fog_vision.h"

#include <cmath>
#include <cstdlib>

#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "worldmap/elements/base/element_numbers.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_grid_container.h"
#include "worldmap/elements/fog/fow_render.h"
#include "worldmap/elements/fog/fow_stamp_container.h"
#include "worldmap/elements/fog/fow_system.h"

// Appends to list without clearing it, so a caller that loads again empties it first. A null node
// adds nothing, and a parent's plane comes before those of its children.
void FogGetComponentsInChildren(engine::Transform* node,
                                std::vector<engine::Ref<FogOfWar::FOWRender>>& list) {
    if (!node) return;
    if (auto* render = node->GetGameObject()->GetComponent<FogOfWar::FOWRender>()) list.emplace_back(render);
    for (int i = 0; i < node->ChildCount(); ++i)
        FogGetComponentsInChildren(node->GetChild(i), list);
}

namespace {

// Shows a plane's node exactly when its layer is not opened everywhere.
void FogShowPlanes(const std::vector<engine::Ref<FogOfWar::FOWRender>>& renders) {
    for (const auto& ref : renders) {
        FogOfWar::FOWRender* r = ref.Get();
        if (!r || !r->GetGameObject()) continue;
        // A plane of any layer other than Vision follows OpenAllFog.
        const bool active = r->layer == eFOWLayer::Vision ? !FogVisionController::OpenAllVision
                                                          : !FogVisionController::OpenAllFog;
        if (r->GetGameObject()->ActiveSelf() != active) r->GetGameObject()->SetActive(active);
    }
}

// The flag is shared by tiles and stamps, so the whole run logs this once, whichever kind meets it
// first.
void FogTileNoSystemOnce() {
    static bool logged = false;
    if (logged) return;
    logged = true;
    engine::Debug::LogError("fog tile: no fog system, plain fog shown");
}

}  // namespace

FogVision::FogVision(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(FogVision, tramsform);
}

FogVision::~FogVision() {
    Unregister();
}

// Gives the system both the key and the registration number, where OnHide gives the key alone. The
// key then drops to -1, which makes a second call do nothing.
void FogVision::Unregister() {
    if (m_registeredKey < 0) return;
    if (FOWSystem* system = FOWSystem::instance()) system->RemoveGridChanged(m_registeredKey, m_registration);
    m_registeredKey = -1;
}

std::int32_t FogVision::Index() const {
    const FogVisionData* data = Data();
    return data ? data->Index : -1;
}

// Works from the loaded object and not from isLoaded; without an object the earlier planes and
// registration stay as they are. hasRenders becomes true even when the model has no planes.
void FogVision::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(FogVision, OnEntityLoaded, isLoaded);
    IGameAsset* held = Entity();
    engine::GameObject* obj = held ? held->Obj() : nullptr;
    if (!obj) return;
    fogRenders.clear();
    FogGetComponentsInChildren(obj->GetTransform(), fogRenders);
    hasRenders = true;
    for (const auto& ref : fogRenders)
        if (FogOfWar::FOWRender* r = ref.Get())
            if (engine::Renderer* renderer = r->render.Get()) {
                renderer->SetSharedMaterial(r->originalMat);
                // A tile outside the fogged map has no area key, so its planes keep the index they
                // came with.
                if (Index() >= 0) SetMaterialIndex(*r);
                renderer->SetEnabled(true);
            }
    if (FOWSystem* system = FOWSystem::instance()) {
        // The callback captures a raw this, so it tests the weak copy of m_life before using it.
        const std::weak_ptr<char> life = m_life;
        m_registration =
            system->AddGridChanged(Index(), [this, life](FOWGridAreaHitType type, FOWGridContainer* c) {
                if (!life.expired()) OnGridChanged(type, c);
            });
        // A registration number of 0 counts as not registered: the key stays -1 and the destructor
        // has nothing to withdraw.
        m_registeredKey = m_registration != 0 ? Index() : -1;
    } else if (Index() >= 0)
        FogTileNoSystemOnce();
    held->ClearSeasonAndDayNight();
    RefreshChange(false);
    // The open-all switches may have changed before this model was loaded, so the new planes are
    // matched to them here.
    OnFogChanged();
}

// Picks the piece of a repeating X by Y sheet that belongs to the tile, counted from 1, with the
// rows reversed. With X = 4, Y = 3, x = 5 and z = -4, c is 1 and e is 1, so the index is 1 + 4 *
// (3 - 1 - 1) + 1 = 6. A z remainder of 0 falls in the last row, 9 to 12.
void FogVision::SetMaterialIndex(FogOfWar::FOWRender& render) {
    RW_PATCH(FogVision, SetMaterialIndex, render);
    if (render.layer == eFOWLayer::Vision) {
        render.SetIndex(1);
        return;
    }
    const FogVisionData* data = Data();
    const engine::Vector2Int size = render.Size();
    // A size of zero or less becomes 1, which keeps the remainders below from dividing by zero.
    const std::int32_t X = size.x > 0 ? size.x : 1, Y = size.y > 0 ? size.y : 1;
    const std::int32_t c = std::abs((data ? data->x : 0) % X);
    const std::int32_t e = std::abs((data ? data->z : 0) % Y);
    render.SetIndex(c + X * (Y - 1 - e) + 1);
}

void FogVision::OnFogChanged() {
    RW_PATCH(FogVision, OnFogChanged);
    if (!hasRenders || Index() < 0) return;
    FogShowPlanes(fogRenders);
}

// Handles each plane by its own layer, and an intersection is tested before full cover. With
// VisionIntersect and FogContain together, the Vision plane takes the container's material while
// the Fog plane is switched off.
void FogVision::OnGridChanged(FOWGridAreaHitType hitType, FOWGridContainer* container) {
    RW_PATCH(FogVision, OnGridChanged, hitType, container);
    for (const auto& ref : fogRenders) {
        FogOfWar::FOWRender* r = ref.Get();
        engine::Renderer* renderer = r ? r->render.Get() : nullptr;
        if (!renderer) continue;
        const bool vision = r->layer == eFOWLayer::Vision;
        const FOWGridAreaHitType intersect =
            vision ? FOWGridAreaHitType::VisionIntersect : FOWGridAreaHitType::FogIntersect;
        const FOWGridAreaHitType contain =
            vision ? FOWGridAreaHitType::VisionContain : FOWGridAreaHitType::FogContain;
        // Starting from the original material returns a plane to plain fog once its area is no
        // longer intersected.
        std::shared_ptr<engine::Material> m = r->originalMat;
        if (!HasHit(hitType, intersect)) {
            renderer->SetEnabled(!HasHit(hitType, contain));  // untouched: plain fog; covered: hidden
            if (container) container->SetRender(false);
        } else if (container) {
            m = container->GetMaterial(r->layer, r->originalMat);
            renderer->SetEnabled(true);
            container->SetRender(true);
        } else {
            renderer->SetEnabled(true);
        }
        renderer->SetSharedMaterial(m);
        SetMaterialIndex(*r);
    }
    RefreshChange(false);
}

void FogVision::OnHide() {
    RW_PATCH(FogVision, OnHide);
    Base::OnHide();
    if (FOWSystem* system = FOWSystem::instance()) system->RemoveGridChanged(Index());
    // Marks the callback as withdrawn, so the destructor does not remove it a second time.
    m_registeredKey = -1;
}

engine::Color FogVision::GetColor(SeasonEnum season, float ratio) {
    RW_PATCH(FogVision, GetColor, season, ratio);
    const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
    // Without settings the tint is plain white.
    return cfg ? cfg->FogColor.GetColor(season, ratio) : engine::Color{1, 1, 1, 1};
}

FogVisionStamp::FogVisionStamp(std::shared_ptr<const IMapPosTramsform> tramsform)
    : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(FogVisionStamp, tramsform);
}

FogVisionStamp::~FogVisionStamp() {
    // The container is made during loading, so a stamp that never loaded has no callback to
    // withdraw.
    if (stampContainer)
        if (FOWSystem* system = FOWSystem::instance())
            system->RemoveStampChanged(Data() ? Data()->Index : -1);
}

void FogVisionStamp::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(FogVisionStamp, OnEntityLoaded, isLoaded);
    IGameAsset* held = Entity();
    engine::GameObject* obj = held ? held->Obj() : nullptr;
    const FogVisionStampData* data = Data();
    const worldMapRes* res = data ? data->ResCfg() : nullptr;
    // Both the object and the size record are needed; if either is missing, nothing has been
    // changed yet.
    if (!obj || !res) return;
    fogRenders.clear();
    FogGetComponentsInChildren(obj->GetTransform(), fogRenders);
    hasRenders = true;
    const std::int32_t fogIndex = data->Config() ? data->Config()->FogIndex : 1;
    for (const auto& ref : fogRenders)
        if (FogOfWar::FOWRender* r = ref.Get()) {
            if (engine::Renderer* renderer = r->render.Get()) {
                renderer->SetSharedMaterial(r->originalMat);
                renderer->SetEnabled(true);
            }
            r->SetIndex(fogIndex);
            // Float division keeps fractions: a width of 25 gives a scale of 2.5.
            r->GetGameObject()->GetTransform()->SetLocalScale(
                {static_cast<float>(res->width) / 10.0f, 1.0f, static_cast<float>(res->height) / 10.0f});
        }
    FOWSystem* system = FOWSystem::instance();
    // Converts the world position to logic cells, dropping the sign of z but not that of x. If
    // LogicScale were 10, a position of (57, -123) would give cell (5, 12).
    if (!stampContainer) {
        stampContainer = std::make_shared<FOWStampContainer>();
        const engine::Vector3 p = Pos();
        const std::int64_t scale = FOWSystem::LogicScale;
        // In 64 bits: |INT32_MIN| is no int32.
        const std::int64_t x = ElementNumbers::CheckedTrunc(p.x, "FogVisionStamp position x") / scale;
        const std::int64_t z = std::abs(static_cast<std::int64_t>(
                                   ElementNumbers::CheckedTrunc(p.z, "FogVisionStamp position z"))) /
                               scale;
        stampContainer->Init(static_cast<std::int32_t>(x), ElementNumbers::ClampedSum(z, 0),
                             res->width / FOWSystem::LogicScale, res->height / FOWSystem::LogicScale);
    }
    if (system) {
        const std::weak_ptr<char> life = m_life;
        system->AddStampChanged(data->Index, stampContainer, [this, life] {
            if (!life.expired()) OnGridChanged();
        });
    } else
        FogTileNoSystemOnce();
    held->ClearSeasonAndDayNight();
    RefreshChange(false);
}

// Unlike a tile, a stamp gets no hit type: it takes its container's material unless all fog is
// open, when its renderers go off whatever their layer.
void FogVisionStamp::OnGridChanged() {
    RW_PATCH(FogVisionStamp, OnGridChanged);
    if (!stampContainer) return;  // called back before its first load
    const FogVisionStampData* data = Data();
    const std::int32_t fogIndex = data && data->Config() ? data->Config()->FogIndex : 1;
    for (const auto& ref : fogRenders) {
        FogOfWar::FOWRender* r = ref.Get();
        engine::Renderer* renderer = r ? r->render.Get() : nullptr;
        if (!renderer) continue;
        if (FogVisionController::OpenAllFog) {
            renderer->SetEnabled(false);
            continue;
        }
        renderer->SetSharedMaterial(stampContainer->GetMaterial(r->originalMat));
        renderer->SetEnabled(true);
        stampContainer->SetRender(true);
        r->SetIndex(fogIndex);
    }
    RefreshChange(false);
}

void FogVisionStamp::OnFogChanged() {
    RW_PATCH(FogVisionStamp, OnFogChanged);
    // Stamps have no index that means outside the map, so having loaded is the only condition.
    if (!hasRenders) return;
    FogShowPlanes(fogRenders);
}

void FogVisionStamp::OnHide() {
    RW_PATCH(FogVisionStamp, OnHide);
    Base::OnHide();
    // The planes and the container are kept; only the callback is withdrawn.
    if (FOWSystem* system = FOWSystem::instance()) system->RemoveStampChanged(Data() ? Data()->Index : -1);
}

engine::Color FogVisionStamp::GetColor(SeasonEnum season, float ratio) {
    RW_PATCH(FogVisionStamp, GetColor, season, ratio);
    const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
    return cfg ? cfg->FogColor.GetColor(season, ratio) : engine::Color{1, 1, 1, 1};
}

RW_PATCH_BASE_DEFINE(FogVision, Base, OnEntityLoaded, void(bool));
RW_PATCH_BASE_DEFINE(FogVision, Base, OnHide, void());
RW_PATCH_BASE_DEFINE(FogVisionStamp, Base, OnEntityLoaded, void(bool));
RW_PATCH_BASE_DEFINE(FogVisionStamp, Base, OnHide, void());
