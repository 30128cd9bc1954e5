/*
 * Ties one map entity to culling and to the show queue. Construction takes a hash code from a
 * process-wide counter, copies the entity's layer and priority and builds its bounding sphere;
 * UpdatePos has to run again when the entity moves or changes size. Shows and hides go through the
 * state bit, which filters repeats before the entity hears of them. The entity is borrowed:
 * SceneObjectData's destructor still reads it, so it must outlive that object unless Destroy has
 * let go of it first.
 */
#include "worldmap/elements/scene_object.h"

#include <limits>

#include "foundation/patch/patch_hook.h"
#include "worldmap/core/db/scene_entity_contracts.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/culling/cull_group_controller_base.h"
#include "worldmap/elements/culling/elements_show_queue.h"

namespace Game::SceneCull {

namespace {

// Process-wide, as the controllers key their objects by it.
std::int32_t& CullHashCounter() {
    static std::int32_t key = 0;
    return key;
}

}  // namespace

std::int32_t SceneObject::HashCodeKey() {
    return CullHashCounter();
}

void SceneObject::ResetHashCodeKey() {
    CullHashCounter() = 0;
}

SceneObject::SceneObject(IGameEntity* sceneThings) {
    RW_PATCH_CTOR(SceneObject, sceneThings);
    m_CullIndex = -1;
    Setstate(false);
    CreateHashCode();
    m_CurSceneThings = sceneThings;
    if (sceneThings) {
        SetCullLayer(sceneThings->CullLayer());
        SetCullPriority(sceneThings->CullPriority());
    }
    UpdatePos();
}

SceneObject::~SceneObject() {
    if (m_cullGroup) m_cullGroup->Forget(this);
    if (IsShowQueue() || IsHideQueue()) ElementsShowQueue::Forget(this);
}

void SceneObject::CreateHashCode() {
    RW_PATCH(SceneObject, CreateHashCode);
    std::int32_t& key = CullHashCounter();
    core.hashCode = key;
    // The sum cannot overflow, because the key never passes 2147483646: that code is handed out
    // and the next one is 0. After a wrap, codes can repeat.
    key = key + 1 >= std::numeric_limits<std::int32_t>::max() ? 0 : key + 1;
}

void SceneObject::UpdatePos() {
    RW_PATCH(SceneObject, UpdatePos);
    if (!m_CurSceneThings) return;
    // A size of magnitude 10 gives a radius of 7, somewhat more than half the diagonal.
    m_Bounds.Radius = m_CurSceneThings->Size().Magnitude() * 0.7f;
    m_Bounds.SetPos(m_CurSceneThings->Pos());
}

bool SceneObject::OnShow(engine::Transform* parent) {
    RW_PATCH(SceneObject, OnShow, parent);
    // Both flags go before the state check, so a waiting request is settled even when the object
    // is already shown.
    SetIsShowQueue(false);
    SetIsHideQueue(false);
    if (state()) return true;
    // The state is set before the entity answers and stays set if it returns false; the next
    // OnShow then returns true without asking it again.
    Setstate(true);
    return m_CurSceneThings ? m_CurSceneThings->OnShow(parent) : false;
}

void SceneObject::OnHide() {
    RW_PATCH(SceneObject, OnHide);
    SetIsShowQueue(false);
    SetIsHideQueue(false);
    if (!state()) return;
    Setstate(false);
    if (m_CurSceneThings) m_CurSceneThings->OnHide();
}

bool SceneObject::IsReqistryElement() const {
    RW_PATCH(SceneObject, IsReqistryElement);
    return m_CurSceneThings ? m_CurSceneThings->IsReqistryElement() : false;
}

void SceneObject::Destroy() {
    RW_PATCH(SceneObject, Destroy);
    auto* entity = dynamic_cast<WorldMapSystem::SceneEntityBase*>(m_CurSceneThings);
    if (!entity) return;
    // The link is cut before the entity is destroyed, and only if it still points here. Clearing
    // the pointer afterwards makes a second Destroy do nothing.
    if (entity->CullObject() == this) entity->SetCullObject(nullptr);
    entity->Destroy();
    m_CurSceneThings = nullptr;
}

SceneObjectData::SceneObjectData(IGameEntity* sceneThings) : SceneObject(sceneThings) {
    RW_PATCH_CTOR(SceneObjectData, sceneThings);
    if (auto* entity = dynamic_cast<WorldMapSystem::SceneEntityBase*>(sceneThings))
        entity->SetCullObject(this);
}

// The entity must not keep a link to a cull object that is gone.
SceneObjectData::~SceneObjectData() {
    if (auto* entity = dynamic_cast<WorldMapSystem::SceneEntityBase*>(CurSceneThings()))
        if (entity->CullObject() == this) entity->SetCullObject(nullptr);
}

bool SceneObjectData::OnShow(engine::Transform* parent) {
    RW_PATCH(SceneObjectData, OnShow, parent);
    return SceneObject::OnShow(parent);
}

void SceneObjectData::OnHide() {
    RW_PATCH(SceneObjectData, OnHide);
    SceneObject::OnHide();
}

}  // namespace Game::SceneCull
