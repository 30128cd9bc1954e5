/*
 * Builds the HUD canvas and camera in code, requests one template per panel type and manages the
 * pool that panels return to. Create runs when the singleton is made and again through Rebuild,
 * which GetHud calls once the canvas is gone. Templates arrive through callbacks, and m_build ties
 * each callback to the Create call that requested it. Until a template has arrived, GetHud can
 * serve its type only from the pool.
 */
#include "battle/presentation/hud_manager.h"

#include "assets/resource_manager.h"
#include "battle/presentation/follow_target.h"
#include "platform/base/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "util/asset_utility.h"

namespace {

// The layer of the HUD, named by the project's settings; layer 0 while it is not named.
int HudLayer() {
    const int layer = engine::LayerMask::NameToLayer(HudManager::kLayerName);
    return layer < 0 ? 0 : layer;
}

}  // namespace

void HudManager::OnAfterCreateInstance() {
    RW_PATCH(HudManager, OnAfterCreateInstance);
    Create();
}

void HudManager::Rebuild() {
    RW_PATCH(HudManager, Rebuild);
    // The old state is dropped before Create, because its loads may fill the template table;
    // clearing it afterwards could throw away new entries.
    m_PoolAssemble = HF_PoolAssemble();
    m_DicReLoadGameObject.clear();
    m_counts = {};
    Create();
}

void HudManager::Create() {
    RW_PATCH(HudManager, Create);
    // Raised before LoadTemplates copies it, so callbacks from an earlier build no longer match.
    ++m_build;
    const int layer = HudLayer();
    engine::GameObject* canvasObject = engine::GameObject::Create(kCanvasName);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    // At a scale of 0.01, 100 canvas units are one world unit.
    canvasObject->GetTransform()->SetLocalScale({kCanvasScale, kCanvasScale, kCanvasScale});
    canvasObject->SetLayer(layer);
    // Kept across scene loads; otherwise m_HudCanvas would be lost with its scene and the next
    // GetHud would have to rebuild everything.
    engine::Object::DontDestroyOnLoad(canvasObject);
    m_HudCanvas = canvas;

    engine::GameObject* cameraObject = engine::GameObject::Create(kCameraName);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Only depth is cleared, so the picture drawn before this camera stays and its depth cannot
    // hide the panels.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    // The mask has one bit per layer: layer 8 gives 256, and the camera draws nothing else.
    camera->SetCullingMask(1 << layer);
    camera->SetAllowMSAA(false);
    cameraObject->AddComponent<FollowTarget>();
    canvas->SetWorldCamera(camera);
    engine::Object::DontDestroyOnLoad(cameraObject);
    m_HudCamera = camera;
    LoadTemplates();
}

void HudManager::LoadTemplates() {
    RW_PATCH(HudManager, LoadTemplates);
    for (std::int32_t type = 0; type < static_cast<std::int32_t>(enHudPanelType::Max); ++type) {
        const std::string path =
            AssetUtility::GetUIPrefabAsset(GetPanelName(static_cast<enHudPanelType>(type)));
        const std::int32_t build = m_build;
        ResourceManager::Load(path, engine::AssetKind::GameObject,
                              engine::Unowned([this, type, build](engine::Object* asset) {
                                  // If Rebuild has raised m_build from 1 to 2, a load started
                                  // under 1 ends here and cannot overwrite a template of the new
                                  // build.
                                  if (build != m_build) return;
                                  // An asset that is not a GameObject is stored as null, which
                                  // GetHud treats like a template that has not arrived.
                                  m_DicReLoadGameObject[type] = dynamic_cast<engine::GameObject*>(asset);
                              }),
                              eResCachePolicy::PermanentCache);
    }
}

void HudManager::Adopt(engine::GameObject& copy) {
    RW_PATCH(HudManager, Adopt, copy);
    copy.SetActive(false);
    if (engine::Canvas* canvas = m_HudCanvas.Get())
        copy.GetTransform()->SetParent(canvas->GetTransform(), true);
    // Has to follow SetParent, which keeps the world scale: under a canvas of scale 0.01 a copy of
    // world scale 1 would get a local scale of 100.
    copy.GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    copy.SetLayer(HudLayer());
}

void HudManager::Recycle(AbsUIHud* hud) {
    RW_PATCH(HudManager, Recycle, hud);
    if (!hud) return;
    m_PoolAssemble.Recycle(hud);
    ++m_counts.pooled;
}

void HudManager::Clear() {
    RW_PATCH(HudManager, Clear);
    // Templates and counters stay, so GetHud can make new copies straight away.
    m_PoolAssemble.Clear();
}

std::string HudManager::GetPanelName(enHudPanelType type) {
    RW_PATCH_STATIC(HudManager, GetPanelName, type);
    switch (type) {
        case enHudPanelType::Normal_Crit:
            return "Hud_Crit";
        case enHudPanelType::Detah_Coin:
            return "Hud_DeathCoin";
        case enHudPanelType::Passive_Skill:
            return "Hud_PassiveSkill";
        case enHudPanelType::Double_Crit:
            return "Hud_DoubleCrit";
        default:
            return "";
    }
}

engine::Camera* HudManager::HudCamera() const {
    return m_HudCamera.Get();
}

void HudManager::SetHudCamera(engine::Camera* camera) {
    RW_PATCH(HudManager, SetHudCamera, camera);
    m_HudCamera = camera;
}

engine::Canvas* HudManager::HudCanvas() const {
    return m_HudCanvas.Get();
}

void HudExtend::Dispose(AbsUIHud* hud) {
    RW_PATCH_STATIC(HudExtend, Dispose, hud);
    HudManager::Instance().Recycle(hud);
}
