/*
 * Keeps the wanted state of a map model apart from the model itself, so callers need not care
 * whether it has arrived. The setters write the field first and the live object second, and
 * OnObjLoaded replays the fields onto the object before it tells the listener. OnRecovery ends the
 * attachment: it drops the listener, switches the object off and passes it to the current asset
 * loader. OnInit must come first, because the id it stores picks the config row used for that
 * return.
 */
#include "worldmap/elements/scene_element_asset.h"

#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "config/data_manager.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/scene_entity_base.h"

SceneElementAsset::SceneElementAsset() {
    RW_PATCH_CTOR(SceneElementAsset);
}

void SceneElementAsset::OnInit(std::int32_t resId) {
    RW_PATCH(SceneElementAsset, OnInit, resId);
    m_resId = resId;
    _IsActive = true;
    _Angle = engine::Vector3::Zero();
    _Position = engine::Vector3::Zero();
    _Scale = engine::Vector3::One();
    m_isLoaded = false;
    m_isDestroy = false;
    m_errCode = 0;
}

// Holds one listener, so a second call replaces the first. Nothing is called from here, even when
// the model has already arrived, so add it before the load ends.
void SceneElementAsset::AddFinishListener(FinishListener action) {
    RW_PATCH(SceneElementAsset, AddFinishListener, action);
    OnFinish = std::move(action);
}

void SceneElementAsset::SetActive(bool isActive) {
    RW_PATCH(SceneElementAsset, SetActive, isActive);
    _IsActive = isActive;
    if (engine::GameObject* obj = _Obj.Get()) obj->SetActive(isActive);
}

void SceneElementAsset::SetAngle(float x, float y, float z) {
    RW_PATCH(SceneElementAsset, SetAngle, x, y, z);
    _Angle = {x, y, z};
    if (engine::Transform* t = transform()) t->SetLocalEulerAngles(_Angle);
}

void SceneElementAsset::SetPosition(float x, float y, float z) {
    RW_PATCH(SceneElementAsset, SetPosition, x, y, z);
    _Position = {x, y, z};
    if (engine::Transform* t = transform()) t->SetLocalPosition(_Position);
}

void SceneElementAsset::SetScale(float x, float y, float z) {
    RW_PATCH(SceneElementAsset, SetScale, x, y, z);
    _Scale = {x, y, z};
    if (engine::Transform* t = transform()) t->SetLocalScale(_Scale);
}

// Null until an object is held and again after OnRecovery, which is why the setters test it before
// use.
engine::Transform* SceneElementAsset::transform() const {
    RW_PATCH(SceneElementAsset, transform);
    engine::GameObject* obj = _Obj.Get();
    return obj ? obj->GetTransform() : nullptr;
}

engine::RectTransform* SceneElementAsset::rectTransform() const {
    RW_PATCH(SceneElementAsset, rectTransform);
    engine::GameObject* obj = _Obj.Get();
    return obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

void SceneElementAsset::CallFinish() {
    // Taken first: a listener may replace itself or drop the handle.
    if (FinishListener listener = OnFinish) engine::Debug::Guarded([&listener, this] { listener(this); });
}

void SceneElementAsset::OnObjLoaded(engine::GameObject* Obj_, bool isReset) {
    RW_PATCH(SceneElementAsset, OnObjLoaded, Obj_, isReset);
    _Obj = engine::Ref<engine::GameObject>(Obj_);
    if (Obj_) Obj_->SetActive(_IsActive);
    // Without isReset the model keeps the transform it arrived with; the active state is applied
    // either way.
    if (isReset) {
        if (engine::Transform* t = transform()) {
            t->SetLocalEulerAngles(_Angle);
            t->SetLocalPosition(_Position);
            t->SetLocalScale(_Scale);
        }
    }
    // Set before CallFinish, so a listener that asks isLoaded() gets true.
    m_isLoaded = true;
    CallFinish();
}

void SceneElementAsset::OnObjFail(std::int32_t errCode, engine::GameObject* Obj_) {
    RW_PATCH(SceneElementAsset, OnObjFail, errCode, Obj_);
    m_errCode = errCode;
    m_isValid = false;
    if (Obj_) {
        _Obj = engine::Ref<engine::GameObject>(Obj_);
        m_isLoaded = true;
        OnRecovery();
    }
    CallFinish();
}

void SceneElementAsset::OnRecovery() {
    RW_PATCH_OVERLOAD(SceneElementAsset, OnRecovery, 0);
    OnFinish = nullptr;
    m_isDestroy = true;
    if (engine::GameObject* obj = _Obj.Get()) {
        OnRecovery(obj);
        // Emptied so that a second OnRecovery finds no object and does not hand the same model
        // back twice.
        _Obj = {};
    }
}

// Works on the object passed in and leaves _Obj and m_isDestroy alone, so it can also return an
// object this handle does not hold.
void SceneElementAsset::OnRecovery(engine::GameObject* Obj_) {
    RW_PATCH_OVERLOAD(SceneElementAsset, OnRecovery, 1, Obj_);
    OnFinish = nullptr;
    if (!Obj_) return;
    Obj_->SetActive(false);
    const worldMapRes* row = DataManager::Instance().GetWorldMapResById(m_resId);
    // The loader needs the row's buildModel to take the object back. With no row, or no current
    // loader, the object stays switched off and is not handed over.
    if (!row) return;
    if (WorldMapSystem::AssetLoad::IAssetLoader* loader = WorldMapSystem::SceneEntityBase::CurAssetLoader())
        loader->Recive(row->buildModel, Obj_, false, nullptr);
}
