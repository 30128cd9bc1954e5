#include "util/game_utility_ui_links.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "util/link_slot.h"

engine::Canvas* IGameEntryUI::Canvas() const {
    return nullptr;
}

engine::Camera* IGameEntryUI::MainCamera() const {
    return nullptr;
}

engine::Camera* IGameEntryUI::UICamera() const {
    return nullptr;
}

engine::Transform* IHangUpScene::ManagerNode() const {
    return nullptr;
}

engine::Transform* IRecruitScene::InstanceNode() const {
    return nullptr;
}

bool IMapPool::IsNotSceneForMap_ZS() const {
    return false;
}

engine::Transform* IMapPool::FindChildByMap_ZS(std::string_view) const {
    return nullptr;
}

void IResourceLoader::Load(std::string_view, std::function<void(engine::Object*)> onLoaded, eResCachePolicy) {
    if (onLoaded) onLoaded(nullptr);
}

bool INotchBridge::HasNotch() const {
    return false;
}

void IUIExtendEngine::FixedPositionInCanvas(engine::RectTransform&, engine::RectTransform&) const {}

engine::Vector2 IUIExtendEngine::WorldReferToUI(engine::Transform& world, engine::Camera& worldCamera,
                                                engine::Graphic& graphic) const {
    const engine::Transform* parent = graphic.GetTransform()->Parent();
    auto* parentRect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!parentRect) return engine::Vector2::Zero();
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(&worldCamera, world.Position());
    engine::Canvas* canvas = graphic.GetCanvas();
    const engine::Camera* uiCamera = canvas ? canvas->EventCamera() : nullptr;
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, screen, uiCamera, local);
    return local;
}

using detail_link_slot::Install;
using detail_link_slot::Slot;

void GameUtilityUILinks::SetGameEntry(std::shared_ptr<IGameEntryUI> entry) {
    Install(std::move(entry));
}

void GameUtilityUILinks::SetHangUpScene(std::shared_ptr<IHangUpScene> scene) {
    Install(std::move(scene));
}

void GameUtilityUILinks::SetRecruitScene(std::shared_ptr<IRecruitScene> scene) {
    Install(std::move(scene));
}

void GameUtilityUILinks::SetMapPool(std::shared_ptr<IMapPool> pool) {
    Install(std::move(pool));
}

void GameUtilityUILinks::SetResourceLoader(std::shared_ptr<IResourceLoader> loader) {
    Install(std::move(loader));
}

void GameUtilityUILinks::SetNotchBridge(std::shared_ptr<INotchBridge> bridge) {
    Install(std::move(bridge));
}

void GameUtilityUILinks::SetUIExtendEngine(std::shared_ptr<IUIExtendEngine> engine) {
    Install(std::move(engine));
}

std::shared_ptr<IGameEntryUI> GameUtilityUILinks::GameEntry() {
    return Slot<IGameEntryUI>();
}

std::shared_ptr<IHangUpScene> GameUtilityUILinks::HangUpScene() {
    return Slot<IHangUpScene>();
}

std::shared_ptr<IRecruitScene> GameUtilityUILinks::RecruitScene() {
    return Slot<IRecruitScene>();
}

std::shared_ptr<IMapPool> GameUtilityUILinks::MapPool() {
    return Slot<IMapPool>();
}

std::shared_ptr<IResourceLoader> GameUtilityUILinks::ResourceLoader() {
    return Slot<IResourceLoader>();
}

std::shared_ptr<INotchBridge> GameUtilityUILinks::NotchBridge() {
    return Slot<INotchBridge>();
}

std::shared_ptr<IUIExtendEngine> GameUtilityUILinks::UIExtendEngine() {
    return Slot<IUIExtendEngine>();
}

void GameUtilityUILinks::Reset() {
    SetGameEntry(nullptr);
    SetHangUpScene(nullptr);
    SetRecruitScene(nullptr);
    SetMapPool(nullptr);
    SetResourceLoader(nullptr);
    SetNotchBridge(nullptr);
    SetUIExtendEngine(nullptr);
}

engine::Transform* GameUtilityUILinks::CanvasNode() {
    engine::Canvas* canvas = GameEntry()->Canvas();
    return canvas ? canvas->GetTransform() : nullptr;
}
