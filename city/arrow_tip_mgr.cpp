/*
 * Shows one reusable arrow in one of two modes. Over a UI control, Add places it beside the
 * control under the same parent; over a map element, AddBuild records the element and LateUpdate
 * projects its world position into the arrow's parent rectangle. Both begin with Reset, which
 * kills the bob and forgets the element, so the two modes do not mix. The remaining entry points
 * turn an index, hash id or grid cell into an element for AddBuild.
 */
#include "city/arrow_tip_mgr.h"

#include "city/city_build_manager.h"
#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/position_constraint.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/controls/input/event_trigger_listener.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/scene_element_type.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/scene_element_ctrl.h"

void ArrowTipMgr::Awake() {
    RW_PATCH(ArrowTipMgr, Awake);
    // A second manager leaves before subscribing and so hears no building clicks.
    if (s_instance.Get()) return;
    s_instance = this;
    // The handler may outlive this manager; the captured Ref then reads null and the click is
    // ignored.
    engine::Ref<ArrowTipMgr> self(this);
    MapClickController::Instance().AddBuildingClickEvent(
        MapClickEventController::EntityHandler::FromCallable([self](WorldMapSystem::SceneEntityBase* entity) {
            if (ArrowTipMgr* mgr = self.Get()) mgr->OnBuildClick(entity);
        }),
        SceneElementType::None);
}

void ArrowTipMgr::OnBuildClick(WorldMapSystem::SceneEntityBase* entity) {
    RW_PATCH(ArrowTipMgr, OnBuildClick, entity);
    // The tapped pointer serves only as a key. An expired entry is ignored, since its address may
    // by now belong to another element; LateUpdate ends that arrow instead.
    const auto alive = m_alive.find(entity);
    if (alive != m_alive.end() && !alive->second.expired()) Reset();
}

void ArrowTipMgr::Reset() {
    RW_PATCH(ArrowTipMgr, Reset);
    if (engine::PositionConstraint* constraint = positionConstraint.Get();
        constraint && constraint->sourceCount() > 0)
        constraint->RemoveSource(0);
    // Killed without completing, so the old bob's OnComplete cannot run later and remove the arrow
    // of a newer request.
    if (engine::Transform* img = arrowImg.Get()) engine::DOTween::Kill(img, false);
    buildDic.clear();
    m_alive.clear();
    if (engine::Transform* a = arrow.Get()) {
        // Detached so that the hidden arrow is not destroyed along with a target's parent and
        // MakeArrow can reuse it.
        a->SetParent(nullptr, true);
        a->GetGameObject()->SetActive(false);
    }
}

bool ArrowTipMgr::MakeArrow() {
    RW_PATCH(ArrowTipMgr, MakeArrow);
    if (arrow.Get()) return true;
    engine::GameObject* tpl = prefab.Get();
    if (!tpl) {
        P::LogError("arrow template is not set on " + GetGameObject()->Name());
        return false;
    }
    engine::GameObject* made = engine::Object::Instantiate(tpl, GetTransform());
    arrow = made->GetTransform();
    arrowImg = made->GetTransform()->Find(kImgName);
    return true;
}

void ArrowTipMgr::Bob(std::int32_t offy) {
    RW_PATCH(ArrowTipMgr, Bob, offy);
    engine::Transform* img = arrowImg.Get();
    if (!img) return;
    engine::Ref<ArrowTipMgr> self(this);
    // The end height is absolute in the arrow's local space: offy 30 moves the image to y 150. Ten
    // yoyo legs of 0.5 s take 5 s and, being an even number, end at the starting height before
    // Reset hides the arrow.
    engine::DOLocalMoveY(img, static_cast<float>(offy) + kBobRise, kBobLeg)
        ->SetLoops(kBobLegs, engine::LoopType::Yoyo)
        .OnComplete(engine::Unowned([self] {
            if (ArrowTipMgr* mgr = self.Get()) mgr->Reset();
        }));
}

void ArrowTipMgr::Add(engine::Transform* target_, std::int32_t offx, std::int32_t offy) {
    RW_PATCH(ArrowTipMgr, Add, target_, offx, offy);
    // Runs before the checks, so a null target still removes the current arrow.
    Reset();
    if (!target_ || !MakeArrow()) return;
    const std::uint32_t serial = ++m_serial;
    target = target_;
    engine::Transform* a = arrow.Get();
    a->GetGameObject()->SetActive(true);
    // Under the target's own parent both share one local space, so the target's local position
    // plus the offsets can be used directly. Keeping the world pose may change the local scale,
    // hence the reset to 1 afterwards.
    a->SetParent(target_->Parent(), true);
    a->SetLocalScale({1.0f, 1.0f, 1.0f});
    const engine::Vector3 at = target_->LocalPosition();
    a->SetLocalPosition({at.x + static_cast<float>(offx), at.y + static_cast<float>(offy), at.z});
    if (engine::Transform* img = arrowImg.Get()) img->SetLocalPosition({0.0f, kControlImgY, 0.0f});
    Bob(offy);
    // Added on every request and never removed; only the handler of the arrow shown resets it.
    engine::Ref<ArrowTipMgr> self(this);
    EventTriggerListener::Get(target_->GetGameObject())
        ->onClick.Add(
            EventTriggerListener::VoidDelegate::Item::FromCallable([self, serial](engine::GameObject*) {
                // With control A added as serial 1 and B as serial 2, a click on A compares 2 with
                // 1 and leaves B's arrow alone.
                ArrowTipMgr* mgr = self.Get();
                if (mgr && mgr->m_serial == serial) mgr->Reset();
            }));
}

void ArrowTipMgr::AddInternalCity(std::int32_t index, std::int32_t offx, std::int32_t offy) {
    RW_PATCH(ArrowTipMgr, AddInternalCity, index, offx, offy);
    // Without a manager null is passed on, and AddBuild then just removes the current arrow.
    AddBuild(CityBuildManager::Exists() ? CityBuildManager::Instance()[index] : nullptr, offx, offy);
}

void ArrowTipMgr::AddBuildByHashId(std::int32_t hashId, std::int32_t offx, std::int32_t offy) {
    RW_PATCH(ArrowTipMgr, AddBuildByHashId, hashId, offx, offy);
    WorldMapSystem::SceneEntityBase* entity = SceneElementRegistry::Get(hashId);
    // Unlike the other lookups, an unknown id leaves the current arrow as it is.
    if (entity) AddBuild(entity, offx, offy);
}

void ArrowTipMgr::AddOutCity(std::int32_t x, std::int32_t y, std::int32_t offx, std::int32_t offy) {
    RW_PATCH(ArrowTipMgr, AddOutCity, x, y, offx, offy);
    WorldMapSystem::SceneEntityBase* element = SceneElementCtrl::Instance().GetElement(x, y);
    IGameAsset* asset = element ? element->Entity() : nullptr;
    AddBuild(asset ? dynamic_cast<WorldMapSystem::SceneEntityBase*>(asset->SceneElementEntity()) : nullptr,
             offx, offy);
}

void ArrowTipMgr::AddBuild(WorldMapSystem::SceneEntityBase* entity, std::int32_t offx, std::int32_t offy) {
    RW_PATCH(ArrowTipMgr, AddBuild, entity, offx, offy);
    Reset();
    if (!entity || !MakeArrow()) return;
    // Retires the click handlers left by Add: their serial no longer matches, so a click on such a
    // control does not remove this arrow.
    ++m_serial;
    if (engine::Transform* img = arrowImg.Get())
        img->SetLocalPosition({static_cast<float>(offx), static_cast<float>(offy), 0.0f});
    engine::Transform* a = arrow.Get();
    a->GetGameObject()->SetActive(true);
    a->SetParent(GetTransform(), true);
    a->SetLocalScale({1.0f, 1.0f, 1.0f});
    buildDic[entity] = 1;
    // The weak pointer lets the element's life be tested without reading the element. The entry in
    // buildDic is what switches LateUpdate on.
    m_alive[entity] = entity->Alive();
    Bob(offy);
}

void ArrowTipMgr::LateUpdate() {
    RW_PATCH(ArrowTipMgr, LateUpdate);
    if (buildDic.empty()) return;
    engine::Camera* mapCamera = SceneElementCtrl::Instance().MapCamera();
    if (!mapCamera) return;
    engine::Transform* a = arrow.Get();
    auto* rect = a ? a->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* parentRect =
        a && a->Parent() ? a->Parent()->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    for (const auto& [entity, alive] : m_alive) {
        if (alive.expired()) {  // freed while pointed at: the arrow ends, the element is not read
            // Reset clears the map being iterated, so the return has to follow at once.
            Reset();
            return;
        }
        engine::Vector2 local{};
        if (rect && WorldPointToLocalPoint(entity->Pos(), parentRect, mapCamera,
                                           GameUtilityUILinks::GameEntry()->UICamera(), local))
            rect->SetAnchoredPosition3D({local.x, local.y, 0.0f});
    }
}

bool ArrowTipMgr::WorldPointToLocalPoint(engine::Vector3 worldPoint, engine::RectTransform* transform,
                                         engine::Camera* mainCamera, engine::Camera* uiCamera,
                                         engine::Vector2& localPoint) {
    RW_PATCH_STATIC(ArrowTipMgr, WorldPointToLocalPoint, worldPoint, transform, mainCamera, uiCamera,
                    localPoint);
    // LateUpdate passes a null rectangle when the arrow's parent has none; the false result leaves
    // the arrow where it was.
    if (!transform || !mainCamera) return false;
    const engine::Vector3 screen = mainCamera->WorldToScreenPoint(worldPoint);
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform, {screen.x, screen.y},
                                                                            uiCamera, localPoint);
}
